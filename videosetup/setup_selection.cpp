/*
 * Maintains the selected list as a run of table indexes from slot 0 with only -1 behind it. The
 * other functions rely on selectedCount for the end of that run, so an insertion or removal must
 * leave no gap. The list stores no mode data: class, height and card are read from the table
 * passed in, which must therefore be the one the indexes were made for.
 */
#include "videosetup/setup_selection.h"

namespace videosetup {

namespace {

bool validIndex(std::span<const ModeEntry> table, int tableIndex) {
  return tableIndex >= 0 && static_cast<std::size_t>(tableIndex) < table.size();
}

// Where the entry goes: before the first listed mode of a deeper class or of its class and
// greater height; failing that, behind the listed modes of its class and smaller height; with
// none of those, at the front (kSelectedModeSlots when that is past a full list).
int insertionSlot(const SelectedModes& selected, std::span<const ModeEntry> table,
                  const ModeEntry& entry) {
  const int count = selectedCount(selected);
  int behindLower = 0;
  for (int slot = 0; slot < count; ++slot) {
    const ModeEntry& listed = table[selected.slots[slot]];
    // An equal class and height neither stops the search nor moves behindLower. With heights 480
    // and 600 listed, a second 480 passes the first and stops at the 600, in slot 1.
    if (listed.colourClass > entry.colourClass ||
        (listed.colourClass == entry.colourClass && listed.height > entry.height))
      return slot;
    if (listed.colourClass == entry.colourClass && listed.height < entry.height)
      behindLower = slot + 1;
  }
  return behindLower;
}

}  // namespace

int selectedCount(const SelectedModes& selected) {
  // The bound is tested before the slot is read, so a full list ends the count at 25.
  int count = 0;
  while (count < kSelectedModeSlots && selected.slots[count] >= 0) ++count;
  return count;
}

int findSelectedSlot(const SelectedModes& selected, int tableIndex) {
  const int count = selectedCount(selected);
  for (int slot = 0; slot < count; ++slot)
    if (selected.slots[slot] == tableIndex) return slot;
  return -1;
}

bool addSelectedMode(SelectedModes& selected, std::span<const ModeEntry> table, int tableIndex,
                     bool avoidSameHeight) {
  if (!validIndex(table, tableIndex) || findSelectedSlot(selected, tableIndex) >= 0) return false;
  const ModeEntry& entry = table[tableIndex];
  const int count = selectedCount(selected);
  // Heights are compared across all colour classes, not just the entry's own.
  if (avoidSameHeight)
    for (int slot = 0; slot < count; ++slot)
      if (table[selected.slots[slot]].height == entry.height) return false;
  const int at = insertionSlot(selected, table, entry);
  // Reached when the list is full and its last mode is a lower one of the same class: behindLower
  // is then 25.
  if (at >= kSelectedModeSlots) return false;
  // Runs from the back so that each slot is copied before it is overwritten; going forward would
  // repeat one index to the end.
  for (int slot = kSelectedModeSlots - 1; slot > at; --slot)
    selected.slots[slot] = selected.slots[slot - 1];
  selected.slots[at] = static_cast<std::int16_t>(tableIndex);
  return true;
}

bool removeSelectedSlot(SelectedModes& selected, int slot) {
  // Empty slots all lie at or beyond the count, so this one test refuses them too.
  if (slot < 0 || slot >= selectedCount(selected)) return false;
  for (int later = slot; later < kSelectedModeSlots - 1; ++later)
    selected.slots[later] = selected.slots[later + 1];
  // After the shift the last slot still holds its old index, which in a full list would now stand
  // twice.
  selected.slots[kSelectedModeSlots - 1] = -1;
  return true;
}

bool removeSelectedMode(SelectedModes& selected, int tableIndex) {
  // An unlisted mode gives slot -1, which removeSelectedSlot refuses.
  return removeSelectedSlot(selected, findSelectedSlot(selected, tableIndex));
}

bool cardHasSelectedModes(const SelectedModes& selected, std::span<const ModeEntry> table,
                          int card) {
  const int count = selectedCount(selected);
  for (int slot = 0; slot < count; ++slot)
    if (validIndex(table, selected.slots[slot]) && table[selected.slots[slot]].card == card)
      return true;
  return false;
}

}  // namespace videosetup
