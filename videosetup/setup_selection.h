#pragma once
// The selected list of the setup tool: 25 slots of indexes into the mode table, filled from
// the front (-1 = empty), kept ordered by colour class and then by height.
#include <array>
#include <cstdint>
#include <span>

#include "videocard/cards.h"
#include "videocard/config_file.h"

namespace videosetup {
using namespace videocard;

struct SelectedModes {
  std::array<std::int16_t, kSelectedModeSlots> slots;
  SelectedModes() { slots.fill(-1); }
};

int selectedCount(const SelectedModes& selected);
int findSelectedSlot(const SelectedModes& selected, int tableIndex);  // -1 when not listed

// Adds a table entry: nothing happens when it is listed already, or (avoidSameHeight) when a
// listed mode has its height. Otherwise it goes before the first listed mode of a deeper class
// or of its class and greater height; failing that, behind the listed modes of its class and
// smaller height; with none of those, at the front. The slots behind move down and the 25th
// falls out. True when the list changed.
bool addSelectedMode(SelectedModes& selected, std::span<const ModeEntry> table, int tableIndex,
                     bool avoidSameHeight);

// Empties a slot; the later slots move up. False for an empty or out-of-range slot.
bool removeSelectedSlot(SelectedModes& selected, int slot);
bool removeSelectedMode(SelectedModes& selected, int tableIndex);

// A mode of this card stands in the list.
bool cardHasSelectedModes(const SelectedModes& selected, std::span<const ModeEntry> table,
                          int card);

}  // namespace videosetup
