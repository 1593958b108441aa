/*
 * Gives the setup editor's tests a ready state, scripted input and a way to read the screen back.
 * The fixture switches to the scripted platform, installs the small table and puts a recorder in
 * place of the test screen. A test then queues keys, runs the editor code and looks at the state,
 * the recorded modes or the text in the cells.
 */
#pragma once
// Shared by the setup tool's tests: a small mode table, a state over it with the test screen
// recorded instead of shown, and the text of screen cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "tests/support/testing.h"
#include "videosetup/setup_state.h"

namespace videosetup {

namespace setuptest {

// 0-1 VGA, 2-6 Tseng Labs, 7-8 free.
inline std::vector<ModeEntry> smallTable() {
  // The position in this list is the index that tests pass to select and find in the slots. The
  // last two entries are free because their width is 0, whatever their height says.
  return {
      {kCardVga, 320, 200, kColour256, 0x13, 0, 320},
      {kCardVga, 640, 480, kColour16, 0x12, 0, 80},
      {kCardTsengLabs, 800, 600, kColour16, 0x29, 0, 100},
      {kCardTsengLabs, 640, 350, kColour256, 0x2D, 0, 640},
      {kCardTsengLabs, 640, 480, kColour256, 0x2E, 0, 640},
      {kCardTsengLabs, 800, 600, kColour256, 0x30, 0, 800},
      {kCardTsengLabs, 1024, 768, kColour256, 0x38, 0, 1024},
      {0, 0, 1, 0, 0, 0, 0},
      {0, 0, 1, 0, 0, 0, 0},
  };
}

// A function-local static, because the trial routine is a plain function pointer and cannot carry
// a list of its own.
inline std::vector<ModeEntry>& testedModes() {
  static std::vector<ModeEntry> modes;
  return modes;
}

inline void recordModeTrial(SetupState&, const ModeEntry& mode) { testedModes().push_back(mode); }

inline std::string cellsText(int column, int row, int length) {
  std::string text;
  // Each cell becomes one UTF-8 character, so the result can have more bytes than the length asked
  // for.
  for (int at = column; at < column + length; ++at)
    text += platform::cp437GlyphUtf8(platform::cellAt(at, row).character);
  return text;
}

inline void scriptKeys(const std::vector<int>& keys) {
  for (int key : keys) platform::scriptKey(key);
}

inline void scriptText(const std::string& text) {
  // The cast keeps bytes above 127 from becoming negative key codes where char is signed.
  for (char character : text) platform::scriptKey(static_cast<unsigned char>(character));
}

class SetupEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    // The list outlives each test, so modes recorded by an earlier one must go.
    testedModes().clear();
    state.table = smallTable();
    state.modeTrial = recordModeTrial;
  }
  // Fills the slots from the first on and leaves the later ones as they were, so a shorter second
  // call does not shorten the list.
  void select(std::initializer_list<int> indexes) {
    int slot = 0;
    for (int index : indexes) state.selected.slots[slot++] = static_cast<std::int16_t>(index);
  }
  std::vector<int> listed() const {
    std::vector<int> indexes;
    for (int slot = 0; slot < selectedCount(state.selected); ++slot)
      indexes.push_back(state.selected.slots[slot]);
    return indexes;
  }
  SetupState state;
};

}  // namespace setuptest

}  // namespace videosetup
