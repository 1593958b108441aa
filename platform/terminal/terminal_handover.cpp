/*
 * Relays bytes between this terminal and a program running on a pseudo terminal, and feeds a copy
 * of the program's output to a TerminalCells. The calling terminal is put in raw mode for the
 * length of the run and gets its saved mode back afterwards. One poll loop serves both directions
 * and also looks for a termination signal to pass on.
 */
#include "platform/terminal/terminal_handover.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/terminal/pseudo_terminal.h"
#include "platform/process.h"
#include "platform/terminal/terminal_mouse.h"
#include "platform/textscreen.h"

namespace platform {

namespace {

// A write may take only part of the bytes, so the loop goes on from where it stopped; an
// interrupted one is tried again.
bool writeAll(int descriptor, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool interactiveTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

int runProgramOnTerminal(const std::string& path, const std::vector<std::string>& arguments,
                         TerminalCells& shown) {
  // Output still waiting in the text screen must come out before the program draws.
  presentScreen();
  if (!interactiveTerminal()) return runProgram(path, arguments);
  stopMouseReporting();
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) {
    size.ws_row = kTextRows + 1;
    size.ws_col = kTextColumns;
  }
  // Every key goes on as it is typed: Ctrl-C too, which the program's own terminal turns into
  // its break.
  termios saved{};
  const bool haveMode = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (haveMode) {
    termios raw = saved;
    cfmakeraw(&raw);
    // cfmakeraw also turns output processing off; the saved output flags keep line ends working on
    // this terminal as before.
    raw.c_oflag = saved.c_oflag;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  PseudoTerminalChild child;
  int status = -1;
  if (child.start(path, arguments, {}, size.ws_row, size.ws_col)) {
    bool signalled = false;
    bool keyboardGone = false;  // the terminal hung up: nobody is left to type or to look
    while (!child.ended()) {
      if (!signalled && (caughtTerminationSignal() != 0 || keyboardGone)) {
        child.signal(SIGTERM);
        signalled = true;
      }
      // poll skips a negative descriptor: a keyboard that hung up would otherwise wake it at once
      // each time. The 200 ms limit brings the loop back to look at the signal and at the child.
      pollfd sources[2] = {{keyboardGone ? -1 : STDIN_FILENO, POLLIN, 0}, {child.descriptor(), POLLIN, 0}};
      if (poll(sources, 2, 200) < 0) continue;
      if (sources[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char keys[256];
        const ssize_t count = read(STDIN_FILENO, keys, sizeof keys);
        if (count > 0)
          child.type(std::string_view(keys, static_cast<std::size_t>(count)));
        else if (count == 0 || errno != EINTR)
          keyboardGone = true;
      }
      if (sources[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        const std::string output = child.read(0);
        if (!output.empty()) {
          shown.feed(output);
          writeAll(STDOUT_FILENO, output);
        }
      }
    }
    status = child.wait();
  }
  if (haveMode) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return status;
}

}  // namespace platform
