#include "platform/terminal/terminal_mouse.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/textscreen.h"

namespace platform {

namespace {

// Button presses, in the SGR form that carries any column.
constexpr char kReportingOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kReportingOff[] = "\x1b[?1006l\x1b[?1000l";

bool reporting = false;
bool endHookSet = false;
MouseClick last;

// Terminals that answer these sequences; the others (the Linux console, "dumb") get keys only.
bool terminalReportsMouse() {
  const char* kind = std::getenv("TERM");
  if (!kind) return false;
  for (const char* family : {"xterm", "screen", "tmux", "rxvt", "kitty", "alacritty", "foot", "wezterm", "vte", "konsole", "st-"})
    if (std::strncmp(kind, family, std::strlen(family)) == 0) return true;
  return false;
}

void sendSequence(const char* sequence) {
  presentScreen();
  if (write(STDOUT_FILENO, sequence, std::strlen(sequence)) < 0) {
    // a terminal that cannot be written to reports nothing either
  }
}

}  // namespace

void startMouseReporting() {
  if (reporting || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || !terminalReportsMouse()) return;
  sendSequence(kReportingOn);
  reporting = true;
  if (!endHookSet) {
    std::atexit(stopMouseReporting);
    endHookSet = true;
  }
}

void stopMouseReporting() {
  if (!reporting) return;
  sendSequence(kReportingOff);
  reporting = false;
}

bool mouseReporting() { return reporting; }

MouseClick lastMouseClick() { return last; }

void noteMouseClick(int column, int row) {
  last.column = column;
  last.row = row;
}

}  // namespace platform
