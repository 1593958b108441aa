#pragma once
// Free space of the current directory's disk, in bytes (DOS function 36h), as an unprivileged
// program may use it.

namespace platform {

long long freeDiskBytes();  // -1 when the disk cannot be asked
// Tests: a fixed answer instead of the disk's; a negative value gives the disk's back.
void setFreeDiskBytes(long long bytes);

}  // namespace platform
