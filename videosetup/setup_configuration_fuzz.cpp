// Any bytes as the setup tool's configuration file: the accepted mode records are taken into
// a table with built-in and free entries, and the editor draws them in every window.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/textscreen.h"
#include "videocard/config_file.h"
#include "videosetup/setup_configuration.h"
#include "videosetup/setup_screens.h"

namespace videosetup {
using namespace videocard;

namespace {

std::vector<ModeEntry> fuzzTable() {
  std::vector<ModeEntry> table;
  for (int card = 0; card < kCardCount; ++card)
    table.push_back(ModeEntry{static_cast<std::int16_t>(card), 640, 480, kColour256, 0x13, 0, 640});
  for (int free = 0; free < 6; ++free) table.push_back(ModeEntry{0, 0, 1, 0, 0, 0, 0});
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::useScriptedScreen();
  SetupState state;
  state.table = fuzzTable();
  if (parseViewerConfig(data, size, state.config) != ConfigReadStatus::Loaded) return 0;
  takeConfiguredModes(state);
  for (int slot = 0; slot < selectedCount(state.selected); ++slot) {
    const ModeEntry& entry = state.table[state.selected.slots[slot]];
    if (entry.card < 0 || entry.card >= kCardCount || entry.colourClass < 0 ||
        entry.colourClass >= kColourClassCount)
      std::abort();
  }
  // The declared entries show in their card's window.
  for (int slot = 0; slot < selectedCount(state.selected); ++slot) {
    state.currentCard = state.table[state.selected.slots[slot]].card;
    state.selectedCursor = slot;
    drawEditor(state);
  }
  storeSelectedModes(state);
  return 0;
}

}  // namespace videosetup
