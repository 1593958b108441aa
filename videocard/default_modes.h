#pragma once
// The modes the setup tool selects by default for a detected card: for classes 24 bits down to
// 16 colours, in table order, the card's entries that fit its memory, then every VGA entry.
#include <vector>

#include "videocard/card_detection.h"
#include "videocard/mode_table.h"

namespace videocard {

struct DefaultModePick {
  int tableIndex = 0;
  // 16-colour entries join the selection only when no selected mode has the same height.
  bool avoidSameHeight = false;
};

// Height x bytes per line within the memory: 1 MB with the 1 MB flag, else 512 KB with the
// 512 KB flag, else 128 KB.
bool modeFitsMemory(const ModeEntry& entry, const CardDetection& detection);

// The picks in the order they are added to the selected list.
std::vector<DefaultModePick> defaultModePicks(const ModeTable& table,
                                              const CardDetection& detection);

}  // namespace videocard
