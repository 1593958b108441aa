/*
 * Turns canonical input, echo, carriage return translation and flow control back on, leaving the
 * terminal's other flags as they are.
 */
#include "platform/terminal_mode.h"

#include <termios.h>
#include <unistd.h>

namespace platform {

void restoreLineMode() {
  if (!isatty(STDIN_FILENO)) return;
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
  mode.c_lflag |= static_cast<tcflag_t>(ICANON | ECHO);
  mode.c_iflag |= static_cast<tcflag_t>(ICRNL | IXON);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

}  // namespace platform
