#pragma once
// Runs the card probes on the machine and codes the card for "kld.tmp".
#include "platform/card/pc_video.h"

namespace launcher {

struct LauncherCard {
  int code = 0;         // 0 plain VGA, 1..17
  int memoryKb = 256;
};

LauncherCard probeLauncherCard(platform::VideoMachine& machine);

}  // namespace launcher
