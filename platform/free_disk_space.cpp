#include "platform/free_disk_space.h"

#include <sys/statvfs.h>

namespace platform {

namespace {
long long fixedFreeBytes = -1;
}

long long freeDiskBytes() {
  if (fixedFreeBytes >= 0) return fixedFreeBytes;
  struct statvfs disk {};
  if (statvfs(".", &disk) != 0) return -1;
  return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
}

void setFreeDiskBytes(long long bytes) { fixedFreeBytes = bytes; }

}  // namespace platform
