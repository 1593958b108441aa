/*
 * Derives the processor code and the clock in MHz. processorClock takes a positive clock reported
 * by the host and runs the timing loop only without one; both ways end in roundedMegahertz and so
 * round alike.
 */
#include "launcher/processor_code.h"

#include <cmath>

#include "platform/machine.h"

namespace launcher {

using platform::Coprocessor;
using platform::ProcessorClass;

int processorCode(platform::ProcessorSetting setting) {
  const bool coprocessor = setting.coprocessor != Coprocessor::None;
  switch (setting.processor) {
    case ProcessorClass::I8086: return coprocessor ? 2 : 1;
    case ProcessorClass::I80286: return coprocessor ? 4 : 3;
    case ProcessorClass::I80386:
      // Only for the 80386 does the kind of coprocessor count: an 80287 gives 7, another one 6.
      if (!coprocessor) return 5;
      return setting.coprocessor == Coprocessor::I80287 ? 7 : 6;
    case ProcessorClass::I80486: return coprocessor ? 9 : 8;
    case ProcessorClass::Unknown: break;
  }
  return 0;
}

namespace {

double cyclesPerIteration(ProcessorClass processor) {
  switch (processor) {
    case ProcessorClass::I8086: return 14.028;
    case ProcessorClass::I80286: return 10.357;
    case ProcessorClass::I80386: return 16.247;
    // The 80486 and an unknown class share this count.
    default: return 10.02;
  }
}

}  // namespace

int processorMegahertz(ProcessorClass processor, long long loopMicroseconds) {
  // Keeps the division below from dividing by zero.
  if (loopMicroseconds < 1) loopMicroseconds = 1;
  return roundedMegahertz(kClockLoopIterations * cyclesPerIteration(processor) /
                          static_cast<double>(loopMicroseconds));
}

int roundedMegahertz(double megahertz) {
  const double whole = std::floor(megahertz);
  // 23.76 gives 24, while 33.5 stays 33.
  return static_cast<int>(whole) + (megahertz - whole > 0.5 ? 1 : 0);
}

int processorClock(ProcessorClass processor) {
  const double reported = platform::reportedProcessorMegahertz();
  if (reported > 0) return roundedMegahertz(reported);
  // The count must be the one processorMegahertz multiplies by.
  return processorMegahertz(processor, platform::timeDecrementLoop(kClockLoopIterations));
}

}  // namespace launcher
