#pragma once
// The processor clock as the host system reports it. The 16-bit timing loop counted the cycles
// of an 8086 to 80486; today's processors run that loop in a fraction of those cycles, so its
// formula overstates their clock many times over. Where the system tells the clock, it is
// the one to trust.
#include <string_view>

namespace platform {

// MHz, with its fraction: the highest clock of the first processor as cpufreq gives it, else
// the first "cpu MHz" line of /proc/cpuinfo; 0 when the system tells neither.
double reportedProcessorMegahertz();
// Tests: a fixed answer (0 for a system that tells nothing); a negative value gives the
// system's back.
void setReportedProcessorMegahertz(double megahertz);

// The readers of the two system files; 0 for a text that holds no usable clock.
double megahertzFromCpuinfo(std::string_view cpuinfo);
double megahertzFromCpufreqKilohertz(std::string_view text);

}  // namespace platform
