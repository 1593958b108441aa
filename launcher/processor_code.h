#pragma once
// The processor code written to "kld.tmp" (0 not recognised, 1..9 from the 8086 to the 80486
// with its coprocessor) and the processor clock: the host's own where it tells it, else the
// one the timing loop gives.
#include "platform/machine.h"

namespace launcher {

constexpr int kLowestAcceptedProcessorCode = 5;  // an 80386
constexpr long kClockLoopIterations = 35L * 65535L;

int processorCode(platform::ProcessorSetting setting);

// MHz from the loop's time: iterations x cycles per iteration of the class / microseconds,
// the integer part plus one when the fraction is above one half.
int processorMegahertz(platform::ProcessorClass processor, long long loopMicroseconds);

// A clock in MHz as "kld.tmp" holds it: the integer part, plus one above one half.
int roundedMegahertz(double megahertz);

// The clock for "kld.tmp": the one the host system reports; only where it tells none, the
// timing loop (whose cycle counts are those of the processor class).
int processorClock(platform::ProcessorClass processor);

}  // namespace launcher
