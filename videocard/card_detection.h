#pragma once
// Recognising the SVGA chip of the machine: the probe sequence over the card's BIOS and
// registers, the memory flags, and the card index the setup tool and the launcher code.
#include <array>
#include <cstdint>

#include "platform/card/pc_video.h"
#include "videocard/cards.h"

namespace videocard {

struct CardDetection {
  std::int16_t card = kCardVga;  // 0 .. 19; kCardVga when no SVGA answered
  bool memory512Kb = false;      // at least 512 KB of video memory
  bool memory1Mb = false;        // at least 1 MB
  // The probes that answered, by card index (the Everex probe may join one other); `card`
  // is the latest of them in the order of the card indices (VESA last).
  std::array<bool, kCardCount> found{};
  bool tridentSecondKind = false;     // Trident version register 3 and up
  std::uint16_t atiExtendedPort = 0;  // ATI: the word at C000:0010h
};

// Runs the probes once; the registers it touches are left as it found them where the probe
// restores them. A card that answers none of the probes is kCardVga.
CardDetection detectCard(platform::VideoMachine& machine);

}  // namespace videocard
