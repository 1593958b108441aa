#pragma once
// The keyboard as the renderer and the other programs see it: a buffer of pending keys.
// Ordinary keys are their code-page-437 byte; extended keys are scan code x 256.
// Ctrl-C is an ordinary key press (code 3), so it stops a render between two lines.

namespace platform {

// Chooses the keyboard once: raw terminal input when standard input and output are both a
// terminal, else none. Ctrl-C (SIGINT) counts as a key press from then on. Done on first use otherwise.
void startKeyboard();

bool keyPending();  // a key waits in the buffer
// Waits for a key and removes it from the buffer. With no terminal (or an empty scripted
// queue) no key can come: it returns Escape (27) at once instead of hanging. Once the
// termination signal has been noted (platform/termination_signal.h) it returns Escape too.
int readKey();

// Gives the terminal back in the mode it was found in, before another program starts in this
// one's place (it would otherwise take raw mode as the mode to restore at its end). The next
// use of the keyboard takes it again.
void releaseTerminal();

// Scripted keyboard for tests: each key becomes pending at the given poll of keyPending()
// (0 = at once). Installing it replaces the real keyboard until resetKeyboard().
void scriptKey(int key, long atPoll = 0);
void useScriptedKeyboard();
void resetKeyboard();
long keyboardPolls();  // number of keyPending() calls since the keyboard was installed

}  // namespace platform
