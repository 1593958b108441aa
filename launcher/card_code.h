#pragma once
// The card code of "kld.tmp" (0 plain VGA, 1..17 the SVGA cards the launcher drives), the
// video memory it reports, and the BIOS mode it uses for 640 x 480 in 256 colours.
#include <vector>

#include "videocard/card_detection.h"
#include "videocard/cards.h"
#include "videocard/vesa_bios.h"

namespace launcher {
using namespace videocard;

constexpr int kPlainVgaCode = 0;
constexpr int kCardCodeCount = 18;

// The launcher's code of a detection: the card index's own code, the Trident of the second
// kind 11; the cards the launcher has no code for (S3, Speedstar 24X, RealTek) count as
// plain VGA.
int cardCode(const CardDetection& detection);

// The card's memory in KB: 256 unless the flags say 512 or 1024.
int flaggedVideoMemoryKb(const CardDetection& detection);
// With VESA: the most memory any supported mode of the list needs (height x bytes per scan
// line), rounded up to 256 KB, and to 1024 KB from 1024 KB on; 256 at least.
int vesaVideoMemoryKb(const std::vector<VesaModeInfo>& modes);

// The 640 x 480 x 256 mode of a card code (card 0 has none: width 0), as a mode entry of the
// card index the bank switching knows.
ModeEntry logoMode(int code);

}  // namespace launcher
