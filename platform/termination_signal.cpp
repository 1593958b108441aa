/*
 * Notes SIGTERM in a flag that the program polls, and calls the SIGINT handler as well so that a
 * wait for a key ends. That handler is looked up once, in watchTerminationSignal, so the keyboard
 * must have set its own before.
 */
#include "platform/termination_signal.h"

#include <signal.h>

#include <csignal>

namespace platform {

namespace {
volatile std::sig_atomic_t caughtSignal = 0;

// The handler that turns Ctrl-C into a key press (platform/keyboard.cpp), when one is set.
using SignalHandler = void (*)(int);
volatile SignalHandler keyPressHandler = nullptr;

extern "C" void onTerminationSignal(int signal) {
  caughtSignal = signal;
  if (SignalHandler handler = keyPressHandler) handler(SIGINT);
}

// SIG_DFL and SIG_IGN cannot be called, and an SA_SIGINFO handler takes other arguments: all count
// as none.
SignalHandler currentInterruptHandler() {
  struct sigaction current {};
  if (sigaction(SIGINT, nullptr, &current) != 0) return nullptr;
  if (current.sa_flags & SA_SIGINFO) return nullptr;
  if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) return nullptr;
  return current.sa_handler;
}
}  // namespace

void watchTerminationSignal() {
  // Stored before the handler is installed, so the first signal finds it.
  keyPressHandler = currentInterruptHandler();
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
}

int caughtTerminationSignal() { return caughtSignal; }

void clearTerminationSignal() { caughtSignal = 0; }

void noteTerminationSignal(int signal) { caughtSignal = signal; }

}  // namespace platform
