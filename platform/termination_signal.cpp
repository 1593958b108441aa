#include "platform/termination_signal.h"

#include <csignal>

namespace platform {

namespace {
volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void onTerminationSignal(int signal) { caughtSignal = signal; }
}  // namespace

void watchTerminationSignal() { std::signal(SIGTERM, onTerminationSignal); }

int caughtTerminationSignal() { return caughtSignal; }

void clearTerminationSignal() { caughtSignal = 0; }

void noteTerminationSignal(int signal) { caughtSignal = signal; }

}  // namespace platform
