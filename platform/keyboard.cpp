#include "platform/keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/key_codes.h"
#include "platform/terminal_keys.h"
#include "platform/process.h"
#include "platform/vga/vga.h"
#include "platform/textscreen.h"

namespace platform {

namespace {

enum class KeyboardKind { Undecided, Terminal, NoTerminal, Scripted };

constexpr int kBufferSize = 32;
// Bytes read but not yet decoded: a burst of keys waits here while the key buffer is full.
constexpr std::size_t kPendingBytesLimit = 4096;
// How long the rest of a cut sequence may take to come before its Escape counts as a key.
constexpr int kSequenceRestMilliseconds = 40;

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
  std::string pendingBytes;  // terminal bytes not yet decoded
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
  static const char kPlainCursor[] = "\x1b[?1006l\x1b[?1000l\x1b[0m\x1b[?25h\r\n";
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

// Reads what the terminal has sent, if anything comes within the timeout.
void readTerminalBytes(int timeoutMilliseconds) {
  std::string& pending = keyboard().pendingBytes;
  if (pending.size() >= kPendingBytesLimit || !inputWaiting(timeoutMilliseconds)) return;
  char bytes[256];
  const std::size_t room = kPendingBytesLimit - pending.size();
  const ssize_t count = read(STDIN_FILENO, bytes, room < sizeof bytes ? room : sizeof bytes);
  if (count > 0) pending.append(bytes, static_cast<std::size_t>(count));
}

// Decodes the bytes read into keys while the buffer has room. A sequence cut at the end of
// what was read is finished with the next read; only when nothing follows it within a short
// delay does its Escape stand alone.
void decodePendingKeys() {
  KeyboardState& state = keyboard();
  std::string& pending = state.pendingBytes;
  while (!pending.empty() && state.buffered < kBufferSize) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(pending.data());
    const int count = static_cast<int>(pending.size());
    if (terminalKeyCutShort(bytes, count, 0) && inputWaiting(kSequenceRestMilliseconds)) {
      const std::size_t before = pending.size();
      readTerminalBytes(0);
      if (pending.size() > before) continue;
    }
    int index = 0;
    const int key = decodeTerminalKey(bytes, count, index);
    pending.erase(0, static_cast<std::size_t>(index));
    if (key != 0) bufferKey(key);
  }
}

void takeTerminalKeys(int timeoutMilliseconds) {
  readTerminalBytes(keyboard().pendingBytes.empty() ? timeoutMilliseconds : 0);
  decodePendingKeys();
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
  if (state.kind == KeyboardKind::Terminal && state.buffered == 0) takeTerminalKeys(0);
  return state.buffered > 0;
}

int readKey() {
  startKeyboard();
  presentScreen();
  KeyboardState& state = keyboard();
  // The termination signal arrives as a Ctrl-C press first, so the program sees the break;
  // once it is noted, every later wait answers as if the user left, so the program can end.
  if (state.kind != KeyboardKind::Scripted && takeInterrupt()) return kKeyCtrlC;
  if (caughtTerminationSignal() != 0) return kKeyEscape;
  if (state.kind == KeyboardKind::Scripted) {
    // Waiting lets time pass: a key scripted for a later poll arrives now.
    if (state.script.empty()) return kKeyEscape;
    const int key = state.script.front().key;
    state.script.pop_front();
    return key;
  }
  for (;;) {
    if (takeInterrupt()) return kKeyCtrlC;
    if (caughtTerminationSignal() != 0) return kKeyEscape;
    if (state.buffered > 0) return takeBufferedKey();
    const int windowKey = vgaWindowReadKey();
    if (windowKey >= 0) return windowKey;
    // Without a terminal or a window no key can ever come: answer at once as if the user left.
    if (state.kind != KeyboardKind::Terminal && !vgaWindowShown()) return kKeyEscape;
    if (state.kind == KeyboardKind::Terminal)
      takeTerminalKeys(20);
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
  state.pendingBytes.clear();
  interruptsPending = 0;
}

void resetKeyboard() {
  KeyboardState& state = keyboard();
  restoreTerminalMode();
  state.kind = KeyboardKind::Undecided;
  state.script.clear();
  state.polls = 0;
  state.buffered = 0;
  state.pendingBytes.clear();
}

void releaseTerminal() {
  KeyboardState& state = keyboard();
  if (state.kind != KeyboardKind::Terminal) return;
  restoreTerminalMode();
  state.kind = KeyboardKind::Undecided;
}

long keyboardPolls() { return keyboard().polls; }

}  // namespace platform
