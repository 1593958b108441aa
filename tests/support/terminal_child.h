#pragma once
// Test support: program code run in a child process whose standard input and output are a
// fresh pseudo-terminal, with the real keyboard taken in raw mode there. The parent plays the
// user at the other end: it waits for the child to say it is ready, then types.
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/keyboard.h"

namespace testsupport {

struct EndedChild {
  int signal = 0;      // the signal that ended the child, 0 if it ended otherwise
  int exitStatus = -1;  // its exit status when it ended by itself
  tcflag_t modes = 0;   // the terminal's local modes once the child is gone
};

// What the child writes once its keyboard is in raw mode, so that nothing typed can come
// before the terminal is ready for it.
constexpr char kChildReady = '\x06';

inline void sayChildReady() {
  const char ready = kChildReady;
  if (write(STDOUT_FILENO, &ready, 1) != 1) _exit(92);
}

// Waits until the child has said it is ready (false when it ended first).
inline bool waitForChildReady(int controller) {
  char byte = 0;
  for (;;) {
    const ssize_t got = read(controller, &byte, 1);
    if (got <= 0) return false;
    if (byte == kChildReady) return true;
  }
}

// Writes all the bytes at once, as a burst of keys arrives.
inline bool typeAtOnce(int controller, const std::string& bytes) {
  return write(controller, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// Runs inChild() in the child (its return value is the exit status) and user(controller) in
// the parent. A child still running after seconds of waiting is killed.
template <typename ChildCode, typename UserCode>
EndedChild runTerminalChild(ChildCode inChild, UserCode user) {
  EndedChild ended;
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) return ended;
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int terminal = open(ptsname(controller), O_RDWR);
    if (terminal < 0) _exit(90);
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    platform::resetKeyboard();
    platform::startKeyboard();
    _exit(inChild());
  }
  user(controller);
  int status = 0;
  for (int waits = 0; waitpid(child, &status, WNOHANG) == 0; ++waits) {
    if (waits == 1000) kill(child, SIGKILL);
    usleep(10000);
  }
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  if (WIFEXITED(status)) ended.exitStatus = WEXITSTATUS(status);
  termios modes{};
  if (tcgetattr(controller, &modes) == 0) ended.modes = modes.c_lflag;
  close(controller);
  return ended;
}

template <typename ChildCode>
EndedChild runTerminalChild(ChildCode inChild) {
  return runTerminalChild(inChild, [](int) {});
}

}  // namespace testsupport
