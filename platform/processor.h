#pragma once
// The processor as the launcher classes it, and its timing loop. On a Linux host the class
// and the coprocessor are settings (an 80486 with its built-in coprocessor unless changed):
// the flag and FPU probes of a 16-bit program mean nothing on a 64-bit processor.

namespace platform {

enum class ProcessorClass { Unknown, I8086, I80286, I80386, I80486 };
enum class Coprocessor { None, I8087, I80287, I80387, BuiltIn };

struct ProcessorSetting {
  ProcessorClass processor = ProcessorClass::I80486;
  Coprocessor coprocessor = Coprocessor::BuiltIn;
};

ProcessorSetting processorSetting();
void setProcessorSetting(ProcessorSetting setting);

// Runs a loop of `iterations` decrement-and-jump steps and returns the time it took in
// microseconds, at least 1.
long long timeDecrementLoop(long iterations);
// Tests: a fixed answer for the loop's time; 0 or less gives the measurement back.
void setDecrementLoopMicroseconds(long long microseconds);

}  // namespace platform
