#include "platform/machine.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <sched.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace platform {

void preferLargePages(void* block, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
  const std::uintptr_t end = (start + size) / kLargePageSize * kLargePageSize;
  if (end <= first) return;
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

void* allocateBlock(std::size_t size, std::size_t alignment) {
  const bool large = size >= kLargePageSize;
  const std::size_t unit = large ? kLargePageSize : alignment;
  if (size > SIZE_MAX - unit) return nullptr;
  const std::size_t rounded = (std::max<std::size_t>(size, 1) + unit - 1) / unit * unit;
  void* block = std::aligned_alloc(unit, rounded);
  if (block != nullptr && large) preferLargePages(block, rounded);
  return block;
}

namespace {
DosVersion currentVersion;
}

DosVersion dosVersion() { return currentVersion; }
void setDosVersion(DosVersion version) { currentVersion = version; }

std::uint64_t physicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

int usableProcessorCount() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int count = CPU_COUNT(&mask);
    if (count > 0) return count;
  }
  const unsigned reported = std::thread::hardware_concurrency();
  return reported > 0 ? static_cast<int>(reported) : 1;
}

namespace {
bool present = true;
}

bool mousePresent() { return present; }
void setMousePresent(bool isPresent) { present = isPresent; }

namespace {
ProcessorSetting currentSetting;
long long fixedLoopMicroseconds = 0;
}  // namespace

ProcessorSetting processorSetting() { return currentSetting; }
void setProcessorSetting(ProcessorSetting setting) { currentSetting = setting; }

long long timeDecrementLoop(long iterations) {
  if (fixedLoopMicroseconds > 0) return fixedLoopMicroseconds;
  const auto start = std::chrono::steady_clock::now();
  // Volatile so that the compiler keeps every step.
  volatile long counter = iterations;
  while (counter > 0) counter = counter - 1;
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const long long microseconds = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  return microseconds > 0 ? microseconds : 1;
}

void setDecrementLoopMicroseconds(long long microseconds) { fixedLoopMicroseconds = microseconds; }

namespace {

double fixedMegahertz = -1;

// Above this no processor runs; a larger number is a misread file.
constexpr double kMostMegahertz = 100000.0;

constexpr char kCpufreqMaximum[] = "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";
constexpr char kCpuinfo[] = "/proc/cpuinfo";

std::string_view withoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The whole text is one positive number within a processor's reach, else 0.
double usableNumber(std::string_view text, double scale) {
  text = withoutBlanks(text);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return 0;
  value *= scale;
  return value > 0 && value < kMostMegahertz ? value : 0;
}

std::string fileText(const char* name) {
  std::ifstream in(name);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

double megahertzFromCpuinfo(std::string_view cpuinfo) {
  constexpr std::string_view kKey = "cpu MHz";
  while (!cpuinfo.empty()) {
    const std::size_t end = cpuinfo.find('\n');
    const std::string_view line = cpuinfo.substr(0, end);
    cpuinfo = end == std::string_view::npos ? std::string_view{} : cpuinfo.substr(end + 1);
    if (line.substr(0, kKey.size()) != kKey) continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !withoutBlanks(line.substr(kKey.size(), colon - kKey.size())).empty())
      continue;
    return usableNumber(line.substr(colon + 1), 1.0);
  }
  return 0;
}

double megahertzFromCpufreqKilohertz(std::string_view text) { return usableNumber(text, 0.001); }

double reportedProcessorMegahertz() {
  if (fixedMegahertz >= 0) return fixedMegahertz;
  const double cpufreq = megahertzFromCpufreqKilohertz(fileText(kCpufreqMaximum));
  if (cpufreq > 0) return cpufreq;
  return megahertzFromCpuinfo(fileText(kCpuinfo));
}

void setReportedProcessorMegahertz(double megahertz) { fixedMegahertz = megahertz; }

namespace {
long long fixedFreeBytes = -1;
}

long long freeDiskBytes() { return freeDiskBytesAt("."); }

long long freeDiskBytesAt(const char* directory) {
  if (fixedFreeBytes >= 0) return fixedFreeBytes;
  struct statvfs disk {};
  if (statvfs(directory, &disk) != 0) return -1;
  return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
}

void setFreeDiskBytes(long long bytes) { fixedFreeBytes = bytes; }

}  // namespace platform
