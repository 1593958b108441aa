// The default selection of modes for a detected card, by the memory its flags promise.
#include "videocard/default_modes.h"

namespace videocard {

namespace {

constexpr long kOneMegabyte = 1048576;
constexpr long kHalfMegabyte = 524288;
constexpr long kPlainMemory = 131072;

void addCardModes(const ModeTable& table, const CardDetection& detection,
                  std::vector<DefaultModePick>& picks) {
  for (int colourClass = kColourTrue24; colourClass >= kColour16; --colourClass) {
    for (int index = 0; index < kModeTableSize; ++index) {
      const ModeEntry& entry = table[static_cast<std::size_t>(index)];
      if (entry.card != detection.card || entry.width <= 0 || entry.colourClass != colourClass)
        continue;
      if (!modeFitsMemory(entry, detection)) continue;
      picks.push_back(DefaultModePick{index, colourClass == kColour16});
    }
  }
}

}  // namespace

bool modeFitsMemory(const ModeEntry& entry, const CardDetection& detection) {
  const long size = static_cast<long>(entry.height) * entry.bytesPerLine;
  const long limit = detection.memory1Mb     ? kOneMegabyte
                     : detection.memory512Kb ? kHalfMegabyte
                                             : kPlainMemory;
  return size <= limit;
}

std::vector<DefaultModePick> defaultModePicks(const ModeTable& table,
                                              const CardDetection& detection) {
  std::vector<DefaultModePick> picks;
  if (detection.card != kCardVga) addCardModes(table, detection, picks);
  // The VGA modes every card has, in table order.
  for (int index = 0; index < kModeTableSize; ++index) {
    const ModeEntry& entry = table[static_cast<std::size_t>(index)];
    if (entry.card == kCardVga && entry.width > 0)
      picks.push_back(DefaultModePick{index, entry.colourClass == kColour16});
  }
  return picks;
}

}  // namespace videocard
