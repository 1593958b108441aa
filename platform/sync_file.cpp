#include "platform/sync_file.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool syncFile(std::FILE* stream) {
  if (std::fflush(stream) != 0) return false;
  if (fsync(fileno(stream)) == 0) return true;
  // Devices and pipes have no cache of their own to push.
  return errno == EINVAL || errno == EROFS;
}

}  // namespace platform
