#include "platform/keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/terminal_keys.h"
#include "platform/process.h"
#include "platform/vga/vga.h"
#include "platform/textscreen.h"

namespace platform {

namespace {

enum class KeyboardKind { Undecided, Terminal, NoTerminal, Scripted };

constexpr int kControlC = 3;
constexpr int kEscape = 27;
constexpr int kBufferSize = 32;

struct ScriptedKey {
  int key;
  long atPoll;
};

struct KeyboardState {
  KeyboardKind kind = KeyboardKind::Undecided;
  long polls = 0;
  std::deque<ScriptedKey> script;
  int buffer[kBufferSize] = {};  // decoded terminal keys, oldest first
  int buffered = 0;
  bool rawMode = false;
  termios savedMode{};
};

KeyboardState& keyboard() {
  static KeyboardState state;
  return state;
}

volatile std::sig_atomic_t interruptsPending = 0;

extern "C" void countInterrupt(int) { interruptsPending = interruptsPending + 1; }

void restoreTerminalMode() {
  KeyboardState& state = keyboard();
  if (!state.rawMode) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &state.savedMode);
  state.rawMode = false;
}

// A signal that ends the process where it stands (kill, a closed terminal, the quit key) would
// leave the terminal without echo and the cursor hidden: give both back first, then die of it.
extern "C" void restoreTerminalAndEnd(int signal) {
  const KeyboardState& state = keyboard();
  if (state.rawMode) tcsetattr(STDIN_FILENO, TCSANOW, &state.savedMode);
  static const char kPlainCursor[] = "\x1b[0m\x1b[?25h\r\n";
  if (write(STDOUT_FILENO, kPlainCursor, sizeof kPlainCursor - 1) < 0) {
    // nothing more can be done on the way out
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Only where the program has not chosen to handle the signal itself.
void restoreTerminalOnEndingSignals() {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      std::signal(signal, restoreTerminalAndEnd);
  }
}

// Keys one at a time, without echo; signals stay on so that Ctrl-C arrives as SIGINT.
void enterRawMode() {
  KeyboardState& state = keyboard();
  if (tcgetattr(STDIN_FILENO, &state.savedMode) != 0) return;
  termios raw = state.savedMode;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  state.rawMode = true;
  std::atexit(restoreTerminalMode);
  restoreTerminalOnEndingSignals();
}

bool takeInterrupt() {
  if (interruptsPending <= 0) return false;
  interruptsPending = interruptsPending - 1;
  return true;
}

bool inputWaiting(int timeoutMilliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, timeoutMilliseconds) > 0 && (input.revents & POLLIN);
}

void bufferKey(int key) {
  KeyboardState& state = keyboard();
  if (state.buffered < kBufferSize) state.buffer[state.buffered++] = key;
}

void readTerminalBytes(int timeoutMilliseconds) {
  if (!inputWaiting(timeoutMilliseconds)) return;
  unsigned char bytes[64];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count <= 0) return;
  int index = 0;
  while (index < count) {
    const int key = decodeTerminalKey(bytes, static_cast<int>(count), index);
    if (key != 0) bufferKey(key);
  }
}

int takeBufferedKey() {
  KeyboardState& state = keyboard();
  const int key = state.buffer[0];
  std::memmove(state.buffer, state.buffer + 1, sizeof(int) * (state.buffered - 1));
  --state.buffered;
  return key;
}

bool scriptedKeyDue() {
  const KeyboardState& state = keyboard();
  return !state.script.empty() && state.script.front().atPoll <= state.polls;
}

}  // namespace

void startKeyboard() {
  KeyboardState& state = keyboard();
  if (state.kind != KeyboardKind::Undecided) return;
  std::signal(SIGINT, countInterrupt);
  // Keys are asked for only where the user sees the screen; with the output in a pipe or a
  // file, a wait for a key must not hold the run (Ctrl-C still stops it).
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    state.kind = KeyboardKind::Terminal;
    enterRawMode();
  } else {
    state.kind = KeyboardKind::NoTerminal;
  }
}

bool keyPending() {
  startKeyboard();
  KeyboardState& state = keyboard();
  ++state.polls;
  if (state.kind == KeyboardKind::Scripted) return scriptedKeyDue();
  if (interruptsPending > 0) return true;
  if (vgaWindowKeyPending()) return true;
  if (state.kind == KeyboardKind::Terminal && state.buffered == 0) readTerminalBytes(0);
  return state.buffered > 0;
}

int readKey() {
  startKeyboard();
  presentScreen();
  KeyboardState& state = keyboard();
  // The termination signal arrives as a Ctrl-C press first, so the program sees the break;
  // once it is noted, every later wait answers as if the user left, so the program can end.
  if (state.kind != KeyboardKind::Scripted && takeInterrupt()) return kControlC;
  if (caughtTerminationSignal() != 0) return kEscape;
  if (state.kind == KeyboardKind::Scripted) {
    // Waiting lets time pass: a key scripted for a later poll arrives now.
    if (state.script.empty()) return kEscape;
    const int key = state.script.front().key;
    state.script.pop_front();
    return key;
  }
  for (;;) {
    if (takeInterrupt()) return kControlC;
    if (caughtTerminationSignal() != 0) return kEscape;
    if (state.buffered > 0) return takeBufferedKey();
    const int windowKey = vgaWindowReadKey();
    if (windowKey >= 0) return windowKey;
    // Without a terminal or a window no key can ever come: answer at once as if the user left.
    if (state.kind != KeyboardKind::Terminal && !vgaWindowShown()) return kEscape;
    if (state.kind == KeyboardKind::Terminal)
      readTerminalBytes(20);
    else
      poll(nullptr, 0, 20);
  }
}

void scriptKey(int key, long atPoll) {
  auto& script = keyboard().script;
  auto position = script.end();
  while (position != script.begin() && (position - 1)->atPoll > atPoll) --position;
  script.insert(position, ScriptedKey{key, atPoll});
}

void useScriptedKeyboard() {
  KeyboardState& state = keyboard();
  state.kind = KeyboardKind::Scripted;
  state.script.clear();
  state.polls = 0;
  state.buffered = 0;
  interruptsPending = 0;
}

void resetKeyboard() {
  KeyboardState& state = keyboard();
  restoreTerminalMode();
  state.kind = KeyboardKind::Undecided;
  state.script.clear();
  state.polls = 0;
  state.buffered = 0;
}

void releaseTerminal() {
  KeyboardState& state = keyboard();
  if (state.kind != KeyboardKind::Terminal) return;
  restoreTerminalMode();
  state.kind = KeyboardKind::Undecided;
}

long keyboardPolls() { return keyboard().polls; }

}  // namespace platform
