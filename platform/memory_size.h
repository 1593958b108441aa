#pragma once
// How much memory the machine has: the renderer's pool stops short of it, where the DOS
// extender's memory ran out, instead of being killed by the system.
#include <cstdint>

namespace platform {

std::uint64_t physicalMemoryBytes();  // 0 when the system does not say

}  // namespace platform
