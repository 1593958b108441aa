/*
 * Caps the size of files the process can write while the object lives, then restores the previous
 * limit and signal handler.
 */
#include "tests/support/disk_limit.h"

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

DiskLimit::DiskLimit(long long bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  previousSoft_ = limit.rlim_cur;
  previousHard_ = limit.rlim_max;
  // The default action of SIGXFSZ ends the process; ignored, a write past the limit fails with
  // EFBIG.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit drops, since an unprivileged process cannot raise a lowered hard limit
  // again.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

DiskLimit::~DiskLimit() {
  rlimit limit{};
  limit.rlim_cur = static_cast<rlim_t>(previousSoft_);
  limit.rlim_max = static_cast<rlim_t>(previousHard_);
  // The limit goes back before the handler, so the signal stays ignored while the cap holds.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace testsupport
