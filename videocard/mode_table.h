#pragma once
// The built-in table of video modes per card: 173 entries, then 6 free entries (card 0,
// width 0, height 1) for modes the user declares, then the end mark (card -1). Indexes into
// this table are what the configuration file stores.
#include <array>

#include "videocard/cards.h"

namespace videocard {

constexpr int kBuiltInModeCount = 173;
constexpr int kFreeModeCount = 6;
constexpr int kModeTableSize = kBuiltInModeCount + kFreeModeCount + 1;  // with the end mark
constexpr int kFirstFreeModeIndex = kBuiltInModeCount;
constexpr int kModeEndMarkIndex = kModeTableSize - 1;

using ModeTable = std::array<ModeEntry, kModeTableSize>;

// The table as built in (constant data).
const ModeTable& builtInModeTable();
// A copy the setup tool may fill its free entries in.
ModeTable freshModeTable();

bool isFreeModeEntry(const ModeEntry& entry);  // width 0
bool isModeEndMark(const ModeEntry& entry);    // card -1
// Entries of the card with a width above 0, in table order.
int modeCountForCard(const ModeTable& table, int card);

}  // namespace videocard
