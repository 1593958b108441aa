/*
 * Opens the file by descriptor, then wraps it in a C stream.
 */
#include "platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::FILE* createFileNoFollow(const char* name) {
  const int descriptor = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return nullptr;
  std::FILE* stream = fdopen(descriptor, "wb");
  // A failed fdopen leaves the descriptor open.
  if (!stream) close(descriptor);
  return stream;
}

}  // namespace platform
