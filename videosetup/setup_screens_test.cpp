/*
 * Draws the editor on the text screen and reads the cells back, comparing both characters and
 * attributes. The fixture sets up a state in which plain, cursor, marked and locked entries all
 * occur, and the tests change only what they need before calling drawEditor. Expected attributes
 * are written as numbers, so a changed constant in setup_screens.h fails here. Positions mostly
 * come from editorLayout, so they follow the frames.
 */
#include "videosetup/setup_screens.h"

#include "videosetup/setup_testing.h"

namespace videosetup {

namespace {

using setuptest::cellsText;

// The selection holds table entries 0, 4 and 5: a VGA mode of 320x200 and two Tseng Labs modes,
// 640x480 and 800x600. Both cursors stand on entry 4, as slot 1 of the selection and as position 2
// among the card's modes, so one entry is both selected and under the cursor. The locked height of
// 600 matches slot 2.
class EditorScreen : public setuptest::SetupEditor {
 protected:
  void SetUp() override {
    // The base class goes first, because the lines below adjust the state it prepares.
    SetupEditor::SetUp();
    state.currentCard = kCardTsengLabs;
    select({0, 4, 5});
    state.config.lockedHeight = 600;
    state.selectedCursor = 1;
    state.modeCursor = 2;
  }
};

// Draws the same state once per window. The first help text is padded to 36 characters and the
// others to 35, hence the columns 21 and 22.
TEST_F(EditorScreen, TitleRowAndHelpLineOfEachWindow) {
  struct HelpCase {
    SetupWindow window;
    const char* help;
    int column;  // from 0
  };
  const HelpCase cases[] = {
      {SetupWindow::Cards, "Entrée, Echap", 21},
      {SetupWindow::CardModes, "Espace, Inser, Suppr, Echap, Entrée", 22},
      {SetupWindow::Selected, "Espace, Suppr, V, Echap", 22},
  };
  for (const HelpCase& help : cases) {
    SCOPED_TRACE(help.help);
    state.active = help.window;
    drawEditor(state);
    EXPECT_EQ("CONFIGURATION (F1 = aide)                                     V U E L I X  3 8 6",
              platform::screenRowText(0));
    EXPECT_EQ(0x0E, platform::cellAt(0, 0).attribute);
    // The screen is cleared with 0x07, so the title colour in the last column shows that the title
    // spans the whole row.
    EXPECT_EQ(0x0E, platform::cellAt(79, 0).attribute);
    // Centred on column 40, counted from 1: 35 or 36 characters.
    EXPECT_EQ(std::string(help.column, ' ') + help.help, platform::screenRowText(1));
    EXPECT_EQ(0x0C, platform::cellAt(help.column, 1).attribute);
  }
}

TEST_F(EditorScreen, FramesShowTheActiveWindowInLightRed) {
  state.active = SetupWindow::CardModes;
  drawEditor(state);
  const EditorLayout layout = editorLayout();
  EXPECT_EQ(0x19, platform::cellAt(layout.cards.left, layout.cards.top).attribute);
  EXPECT_EQ(0x1C, platform::cellAt(layout.cardModes.left, layout.cardModes.top).attribute);
  EXPECT_EQ(0x19, platform::cellAt(layout.selected.right, layout.selected.bottom).attribute);
  EXPECT_EQ(0, layout.cards.left);
  EXPECT_EQ(23, layout.cards.right);
  // The cards and card modes windows share their top row, so the titles are searched for instead
  // of comparing the full row.
  EXPECT_NE(std::string::npos, platform::screenRowText(layout.cards.top).find(" Cartes vidéo "));
  EXPECT_NE(std::string::npos,
            platform::screenRowText(layout.cardModes.top).find(" Modes vidéo pour    Tseng Labs "));
  EXPECT_NE(std::string::npos,
            platform::screenRowText(layout.selected.top).find(" Modes vidéo sélectionnés "));
  // Inside the windows: blue.
  EXPECT_EQ(0x1F, platform::cellAt(layout.selected.left + 1, layout.selected.bottom - 1).attribute);
}

// Entry 0 gives VGA a selected mode without VGA being the current card, so it carries the mark.
// Changing the active window must alter that mark and leave the cursor's colour alone.
TEST_F(EditorScreen, CardsWindowMarksTheCurrentCardAndCardsWithSelectedModes) {
  const TextRectangle cards = editorLayout().cards;
  const int first = cards.top + 1;
  for (SetupWindow window : {SetupWindow::Cards, SetupWindow::Selected}) {
    state.active = window;
    drawEditor(state);
    EXPECT_EQ("              Ahead A", cellsText(1, first, 21));
    EXPECT_EQ(" Chips & Technologies", cellsText(1, first + kCardChipsTechnologies, 21));
    EXPECT_EQ("                  VGA", cellsText(1, first + kCardVga, 21));
    // Column 5 is padding in front of the right-aligned name, so this also checks that the
    // attribute covers the blanks.
    EXPECT_EQ(0x1F, platform::cellAt(5, first).attribute);
    EXPECT_EQ(0x0C, platform::cellAt(5, first + kCardTsengLabs).attribute);
    // Marked cards are light red while the cards window is active and red otherwise.
    const unsigned char vgaMark = window == SetupWindow::Cards ? 0x1C : 0x14;
    EXPECT_EQ(vgaMark, platform::cellAt(20, first + kCardVga).attribute);
  }
}

// The card has five modes, so they fill two lines and leave a single cell on the third.
TEST_F(EditorScreen, ModesWindowListsTheCardsModesTwoPerLine) {
  drawEditor(state);
  const TextRectangle frame = editorLayout().cardModes;
  const int left = frame.left + 1;
  EXPECT_EQ("  X  , Y   ,  Mode , #       X   ,  Y  ,  Mode , #  ", cellsText(left, frame.top + 1, 52));
  EXPECT_EQ("  800  600     41   16  640  350     45  256", cellsText(left, frame.top + 2, 44));
  EXPECT_EQ("  640  480     46  256  800  600     48  256", cellsText(left, frame.top + 3, 44));
  EXPECT_EQ(" 1024  768     56  256", cellsText(left, frame.top + 4, 22));
  EXPECT_EQ(0x1F, platform::cellAt(left, frame.top + 2).attribute);       // not selected
  EXPECT_EQ(0x0C, platform::cellAt(left, frame.top + 3).attribute);       // the cursor (selected too)
  // Position 3 is the right cell of the second line, 22 columns further on. It shows table entry
  // 5, which is selected but not under the cursor.
  EXPECT_EQ(0x1C, platform::cellAt(left + 22, frame.top + 3).attribute);  // selected
}

TEST_F(EditorScreen, SelectedWindowShowsCursorAndLockedMode) {
  drawEditor(state);
  const TextRectangle frame = editorLayout().selected;
  const int left = frame.left + 1;
  EXPECT_EQ(" Carte vidéo,      X,    Y,    AX,    BX,  Rés.", cellsText(left, frame.top + 1, 47));
  EXPECT_EQ("            VGA    320   200    19     0   8-bits ", cellsText(left, frame.top + 2, 50));
  EXPECT_EQ("     Tseng Labs    640   480    46     0   8-bits ", cellsText(left, frame.top + 3, 50));
  EXPECT_EQ("     Tseng Labs    800   600    48     0   8-bits ", cellsText(left, frame.top + 4, 50));
  EXPECT_EQ(0x1F, platform::cellAt(left, frame.top + 2).attribute);
  EXPECT_EQ(0x0C, platform::cellAt(left, frame.top + 3).attribute);
  // 800x600 has the locked height and is not under the cursor, so it shows yellow; slot 0 has
  // neither property and stays plain.
  EXPECT_EQ(0x1E, platform::cellAt(left, frame.top + 4).attribute);
}

// Twenty more Tseng Labs modes join the five of the fixture, which makes 25 modes and also fills
// the 25 slots. Both cursors then stand on the last entry.
TEST_F(EditorScreen, LongListsScrollToKeepTheCursorShown) {
  for (int i = 0; i < 20; ++i)
    state.table.push_back({kCardTsengLabs, 640, static_cast<std::int16_t>(100 + i), kColour256, 1, 0, 640});
  // Writes the slots directly, past the ordering of addSelectedMode: slots 0 to 4 take entries 2
  // to 6 and slots 5 to 24 take the added entries 9 to 28.
  for (int slot = 0; slot < kSelectedModeSlots; ++slot)
    state.selected.slots[slot] = static_cast<std::int16_t>(slot < 5 ? slot + 2 : slot + 4);
  state.modeCursor = 24;
  state.selectedCursor = 24;
  drawEditor(state);
  const TextRectangle modes = editorLayout().cardModes;
  const TextRectangle selected = editorLayout().selected;
  EXPECT_EQ(0x0C, platform::cellAt(modes.left + 1, modes.bottom - 1).attribute);
  // Eight lines are visible here, so slot 17 comes first and slot 24 lands on the last row.
  EXPECT_EQ(0x0C, platform::cellAt(selected.left + 1, selected.bottom - 1).attribute);
  // Slot 24 holds entry 28, the last one added, whose height is 100 + 19 = 119.
  EXPECT_EQ("     Tseng Labs    640   119", cellsText(selected.left + 1, selected.bottom - 1, 28));
  // The frames stay whole.
  EXPECT_EQ(0xC8, platform::cellAt(modes.left, modes.bottom).character);
  EXPECT_EQ(0xBC, platform::cellAt(selected.right, selected.bottom).character);
}

}  // namespace

}  // namespace videosetup
