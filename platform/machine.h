#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The DOS version the programs see (DOS function 30h). Linux has none: it is a setting,
// 6.22 unless changed.

namespace platform {

struct DosVersion {
  int major = 6;
  int minor = 22;
};

DosVersion dosVersion();
void setDosVersion(DosVersion version);

// How much memory the machine has: the renderer's pool stops short of it, where the DOS
// extender's memory ran out, instead of being killed by the system.

std::uint64_t physicalMemoryBytes();  // 0 when the system does not say

// Asks the system to back the whole large pages inside the block, not yet touched, with large
// pages: a big scene's records then sit on a few pages instead of thousands, and the walk
// through them misses the processor's address cache far less often. A hint; nothing changes
// where the system declines it.
constexpr std::size_t kLargePageSize = std::size_t(2) << 20;
void preferLargePages(void* block, std::size_t size);

// A block of at least size bytes on the alignment (a power of two), freed with std::free; null
// when the system has none. A block of a large page or more starts on one and is advised onto
// large pages before its first use.
void* allocateBlock(std::size_t size, std::size_t alignment);

// The processors this process may run on (its affinity mask), at least 1: the renderer
// starts one thread per processor unless told otherwise.

int usableProcessorCount();

// The mouse driver's presence (int 33h function 0). On Linux a setting: present unless changed.

bool mousePresent();
void setMousePresent(bool present);

// The processor as the launcher classes it, and its timing loop. On a Linux host the class
// and the coprocessor are settings (an 80486 with its built-in coprocessor unless changed):
// the flag and FPU probes of a 16-bit program mean nothing on a 64-bit processor.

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

// The processor clock as the host system reports it. The 16-bit timing loop counted the cycles
// of an 8086 to 80486; today's processors run that loop in a fraction of those cycles, so its
// formula overstates their clock many times over. Where the system tells the clock, it is
// the one to trust.

// MHz, with its fraction: the highest clock of the first processor as cpufreq gives it, else
// the first "cpu MHz" line of /proc/cpuinfo; 0 when the system tells neither.
double reportedProcessorMegahertz();
// Tests: a fixed answer (0 for a system that tells nothing); a negative value gives the
// system's back.
void setReportedProcessorMegahertz(double megahertz);

// The readers of the two system files; 0 for a text that holds no usable clock.
double megahertzFromCpuinfo(std::string_view cpuinfo);
double megahertzFromCpufreqKilohertz(std::string_view text);

// Free space of the current directory's disk, in bytes (DOS function 36h), as an unprivileged
// program may use it.

long long freeDiskBytes();  // -1 when the disk cannot be asked
// The same for the disk of another directory.
long long freeDiskBytesAt(const char* directory);
// Tests: a fixed answer instead of the disk's; a negative value gives the disk's back.
void setFreeDiskBytes(long long bytes);

}  // namespace platform
