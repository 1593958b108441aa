/*
 * Holds the processor setting and times a counting loop, unless a fixed time replaces the
 * measurement.
 */
#include "platform/processor.h"

#include <chrono>

namespace platform {

namespace {
ProcessorSetting currentSetting;
long long fixedLoopMicroseconds = 0;
}  // namespace

ProcessorSetting processorSetting() { return currentSetting; }
void setProcessorSetting(ProcessorSetting setting) { currentSetting = setting; }

long long timeDecrementLoop(long iterations) {
  if (fixedLoopMicroseconds > 0) return fixedLoopMicroseconds;
  // The steady clock is not moved when the system time is set.
  const auto start = std::chrono::steady_clock::now();
  // Volatile so that the compiler keeps every step.
  volatile long counter = iterations;
  while (counter > 0) counter = counter - 1;
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const long long microseconds = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  // The conversion drops fractions, so a loop shorter than a microsecond would give 0; the floor
  // of 1 keeps the result usable as a divisor.
  return microseconds > 0 ? microseconds : 1;
}

void setDecrementLoopMicroseconds(long long microseconds) { fixedLoopMicroseconds = microseconds; }

}  // namespace platform
