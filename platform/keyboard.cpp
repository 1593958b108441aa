#include "platform/keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/codepage.h"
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

int extendedKey(int scanCode) { return scanCode * 256; }

// "ESC [ n ~" keys by their number.
int tildeKey(int number) {
  switch (number) {
    case 1: case 7: return extendedKey(71);   // Home
    case 2: return extendedKey(82);           // Insert
    case 3: return extendedKey(83);           // Delete
    case 4: case 8: return extendedKey(79);   // End
    case 5: return extendedKey(73);           // Page up
    case 6: return extendedKey(81);           // Page down
    case 11: case 12: case 13: case 14: case 15: return extendedKey(59 + number - 11);
    case 17: case 18: case 19: case 20: case 21: return extendedKey(64 + number - 17);
    case 23: return extendedKey(133);
    case 24: return extendedKey(134);
    default: return 0;
  }
}

int letterKey(char letter) {
  switch (letter) {
    case 'A': return extendedKey(72);
    case 'B': return extendedKey(80);
    case 'C': return extendedKey(77);
    case 'D': return extendedKey(75);
    case 'H': return extendedKey(71);
    case 'F': return extendedKey(79);
    case 'P': return extendedKey(59);
    case 'Q': return extendedKey(60);
    case 'R': return extendedKey(61);
    case 'S': return extendedKey(62);
    default: return 0;
  }
}

// Decodes one key from the bytes at text[index], advancing index.
int decodeKey(const unsigned char* bytes, int count, int& index) {
  const unsigned char first = bytes[index++];
  if (first == kEscape && index + 1 < count && (bytes[index] == '[' || bytes[index] == 'O')) {
    const bool bracket = bytes[index] == '[';
    ++index;
    int number = 0;
    while (index < count && bytes[index] >= '0' && bytes[index] <= '9')
      number = number * 10 + (bytes[index++] - '0');
    while (index < count && bytes[index] == ';') {  // modifiers are not told apart
      ++index;
      while (index < count && bytes[index] >= '0' && bytes[index] <= '9') ++index;
    }
    if (index >= count) return kEscape;
    const char last = static_cast<char>(bytes[index++]);
    if (bracket && last == '~') return tildeKey(number);
    return letterKey(last);
  }
  if (first == 127) return 8;  // backspace as the PC keyboard sends it
  if (first == '\n') return 13;
  if (first >= 0x80) {
    int length = (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 1;
    if (index - 1 + length > count) length = count - (index - 1);
    const std::string cp437 = utf8ToCp437(
        std::string_view(reinterpret_cast<const char*>(bytes + index - 1), static_cast<std::size_t>(length)));
    index += length - 1;
    return cp437.empty() ? '?' : static_cast<unsigned char>(cp437[0]);
  }
  return first;
}

void readTerminalBytes(int timeoutMilliseconds) {
  if (!inputWaiting(timeoutMilliseconds)) return;
  unsigned char bytes[64];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count <= 0) return;
  int index = 0;
  while (index < count) {
    const int key = decodeKey(bytes, static_cast<int>(count), index);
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
  if (state.kind == KeyboardKind::Terminal && state.buffered == 0) readTerminalBytes(0);
  return state.buffered > 0;
}

int readKey() {
  startKeyboard();
  presentScreen();
  KeyboardState& state = keyboard();
  if (state.kind == KeyboardKind::Scripted) {
    // Waiting lets time pass: a key scripted for a later poll arrives now.
    if (state.script.empty()) return kEscape;
    const int key = state.script.front().key;
    state.script.pop_front();
    return key;
  }
  for (;;) {
    if (takeInterrupt()) return kControlC;
    if (state.buffered > 0) return takeBufferedKey();
    // Without a terminal no key can ever come: answer at once as if the user left.
    if (state.kind != KeyboardKind::Terminal) return kEscape;
    readTerminalBytes(100);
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

long keyboardPolls() { return keyboard().polls; }

}  // namespace platform
