#pragma once
// The VESA BIOS calls read into records: the controller information (4F00h) with its mode
// list, and the information of one mode (4F01h).
#include <cstdint>
#include <vector>

#include "platform/card/pc_video.h"

namespace videocard {

struct VesaControllerInfo {
  std::uint16_t version = 0;         // BCD, 0x0102 for 1.2
  int memoryKb = 0;                  // total memory, 64 KB units x 64
  std::vector<std::uint16_t> modes;  // the mode list up to its FFFFh end
};

struct VesaModeInfo {
  std::uint16_t attributes = 0;  // bit 0: supported by the card as fitted
  int granularityKb = 0;         // window granularity
  int windowKb = 0;
  int bytesPerScanLine = 0;
  int width = 0, height = 0;
  int bitsPerPixel = 0;
};

// False when the BIOS does not answer 4Fh (no VESA BIOS) or reports a failure.
bool readVesaControllerInfo(platform::VideoMachine& machine, VesaControllerInfo& info);
bool readVesaModeInfo(platform::VideoMachine& machine, std::uint16_t mode, VesaModeInfo& info);

}  // namespace videocard
