#pragma once
// The termination signal, caught so that a program can end in order at its next poll instead
// of dying in the middle of a screen or a file. Ctrl-C stays a key press (platform/keyboard.h).

namespace platform {

constexpr int kTerminationSignal = 15;

// From now on the termination signal is noted instead of ending the process. A program waiting
// for a key is woken too: the signal also counts as a Ctrl-C key press, so that the wait ends
// and the program can look at the signal.
void watchTerminationSignal();
// The number of the signal that came (0 when none), and forgetting it.
int caughtTerminationSignal();
void clearTerminationSignal();
// What the handler does; tests call it to deliver the signal, and a program that ends in the
// same order on a break key notes that key's signal with it.
void noteTerminationSignal(int signal);

}  // namespace platform
