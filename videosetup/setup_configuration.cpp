/*
 * Moves modes between state.config and the pair formed by state.table and state.selected. The
 * selected list holds indices into the table, so the table must be filled before either function
 * runs.
 */
#include "videosetup/setup_configuration.h"

namespace videosetup {

namespace {

bool knownCardAndClass(const ModeEntry& entry) {
  return entry.card >= 0 && entry.card < kCardCount && entry.colourClass >= 0 &&
         entry.colourClass < kColourClassCount;
}

}  // namespace

void takeConfiguredModes(SetupState& state) {
  state.selected = SelectedModes{};
  int filled = 0;
  for (int record = 0; record < state.config.modeCount && record < kSelectedModeSlots; ++record) {
    const StoredMode& stored = state.config.modes[record];
    const int index = stored.tableIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= state.table.size()) continue;
    // Tested before the copy below: an entry filled with a width of 0 still looks free, and a
    // second record would overwrite it.
    if (findSelectedSlot(state.selected, index) >= 0) continue;
    ModeEntry& entry = state.table[index];
    if (entry.width == 0) {
      if (!knownCardAndClass(stored.entry)) continue;
      entry = stored.entry;
    }
    // filled advances only for accepted records, so skipped ones leave no gap, and it never passes
    // record, which keeps it inside the slots.
    state.selected.slots[filled++] = static_cast<std::int16_t>(index);
  }
}

void storeSelectedModes(SetupState& state) {
  const int count = selectedCount(state.selected);
  state.config.modeCount = count;
  for (int slot = 0; slot < count; ++slot) {
    const int index = state.selected.slots[slot];
    state.config.modes[slot] = StoredMode{static_cast<std::int16_t>(index), state.table[index]};
  }
}

}  // namespace videosetup
