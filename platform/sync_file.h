#pragma once
// Pushes an open stream to the disk: its buffer to the system, then the system's cache to
// the device, so that a crash or a power cut loses nothing written before the call.
#include <cstdio>

namespace platform {

bool syncFile(std::FILE* stream);  // false when either step failed

}  // namespace platform
