/*
 * Detects the card once and takes both code and memory from that result; only a VESA card has its
 * BIOS mode list read for the memory size.
 */
#include "launcher/card_probe.h"

#include <vector>

#include "launcher/card_code.h"
#include "videocard/card_detection.h"
#include "videocard/vesa_bios.h"

namespace launcher {
using namespace videocard;

namespace {

int vesaMemoryOf(platform::VideoMachine& machine, int flaggedKb) {
  VesaControllerInfo controller;
  // Without controller information the size from the detection flags stands.
  if (!readVesaControllerInfo(machine, controller)) return flaggedKb;
  std::vector<VesaModeInfo> modes;
  for (const std::uint16_t number : controller.modes) {
    VesaModeInfo mode;
    // Unreadable modes are left out; if none can be read, the empty list gives 256 KB.
    if (readVesaModeInfo(machine, number, mode)) modes.push_back(mode);
  }
  return vesaVideoMemoryKb(modes);
}

}  // namespace

LauncherCard probeLauncherCard(platform::VideoMachine& machine) {
  const CardDetection detection = detectCard(machine);
  LauncherCard card;
  card.code = cardCode(detection);
  card.memoryKb = flaggedVideoMemoryKb(detection);
  if (detection.card == kCardVesa) card.memoryKb = vesaMemoryOf(machine, card.memoryKb);
  return card;
}

}  // namespace launcher
