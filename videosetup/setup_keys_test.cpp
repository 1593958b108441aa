/*
 * Feeds keys straight into handleEditorKey and checks the state they leave, without the loop that
 * draws the screen. The shared fixture supplies the state, fills and lists the selection, and
 * records which modes were tested instead of showing them. Long sequences build on one another, so
 * the cursor positions left by one step matter to the next.
 */
#include "videosetup/setup_keys.h"

#include "videosetup/setup_testing.h"

namespace videosetup {

namespace {

using setuptest::testedModes;

class EditorKeys : public setuptest::SetupEditor {
 protected:
  // Each key goes through the whole dispatch before the next, so later keys act in the window that
  // earlier ones made active.
  void press(std::initializer_list<int> keys) {
    for (int key : keys) handleEditorKey(state, key);
  }
};

TEST_F(EditorKeys, EnterAndEscapeWalkTheWindowsAndEscapeInTheCardsEnds) {
  press({kKeyEnter});
  EXPECT_EQ(SetupWindow::CardModes, state.active);
  // The second Enter arrives in the last window and must leave it active.
  press({kKeyEnter, kKeyEnter});
  EXPECT_EQ(SetupWindow::Selected, state.active);
  press({kKeyEscape});
  EXPECT_EQ(SetupWindow::CardModes, state.active);
  press({kKeyEscape});
  EXPECT_EQ(SetupWindow::Cards, state.active);
  EXPECT_FALSE(state.editorDone);
  press({kKeyEscape});
  EXPECT_TRUE(state.editorDone);
  // Walking through the windows is no edit, so it must not lead to the question on saving.
  EXPECT_FALSE(state.changed);
}

TEST_F(EditorKeys, CtrlCLeavesTheEditorFromAnyWindowWithoutAModeTrial) {
  // A static can be used in the lambda without a capture. It outlives the test body, so it is set
  // back to 0 for a repeated run.
  static int modeTrials;
  modeTrials = 0;
  state.modeTrial = [](SetupState&, const ModeEntry&) { ++modeTrials; };
  // The modes of the card are the critical window: a key without a binding would start a mode
  // trial there.
  for (SetupWindow window : {SetupWindow::Cards, SetupWindow::CardModes, SetupWindow::Selected}) {
    state.editorDone = false;
    state.active = window;
    press({kKeyCtrlC});
    EXPECT_TRUE(state.editorDone);
    EXPECT_EQ(window, state.active);
  }
  EXPECT_EQ(0, modeTrials);
}

TEST_F(EditorKeys, CardsWrapAndTheModeCursorGoesBackToTheFirstMode) {
  // A cursor other than 0 is set before each move, so that the return to the first mode can be
  // seen.
  state.modeCursor = 3;
  press({kKeyUp});
  EXPECT_EQ(kCardVga, state.currentCard);
  EXPECT_EQ(0, state.modeCursor);
  state.modeCursor = 1;
  press({kKeyDown});
  EXPECT_EQ(kCardAheadA, state.currentCard);
  EXPECT_EQ(0, state.modeCursor);
  // Left, Space and 'x' have neither a binding for this window nor one for any window, and the
  // cards window has no other-key action.
  press({kKeyLeft, kKeySpace, 'x'});  // nothing in the cards window
  EXPECT_EQ(kCardAheadA, state.currentCard);
  EXPECT_TRUE(testedModes().empty());
}

TEST_F(EditorKeys, ModeCursorWrapsOverTheCardsModes) {
  state.currentCard = kCardTsengLabs;  // five modes
  state.active = SetupWindow::CardModes;
  // With five modes, up from 0 gives 4 and right from 4 gives 0; two steps down and one left then
  // end at 1.
  press({kKeyUp});
  EXPECT_EQ(4, state.modeCursor);
  press({kKeyRight});
  EXPECT_EQ(0, state.modeCursor);
  press({kKeyDown, kKeyDown, kKeyLeft});
  EXPECT_EQ(1, state.modeCursor);
}

TEST_F(EditorKeys, InsertAndDeleteInTheCardsModes) {
  state.currentCard = kCardTsengLabs;
  state.active = SetupWindow::CardModes;
  state.modeCursor = 3;  // 800x600 256 colours, index 5
  press({kKeyInsert});
  EXPECT_EQ(std::vector<int>{5}, listed());
  EXPECT_TRUE(state.changed);
  press({kKeyLeft, kKeyInsert});  // 640x480 256: before it
  EXPECT_EQ((std::vector<int>{4, 5}), listed());
  // Two steps left bring the cursor from 2 to 0, which is table index 2 for this card.
  press({kKeyLeft, kKeyLeft, kKeyInsert});  // 800x600 16 colours, same height as listed: allowed
  EXPECT_EQ((std::vector<int>{2, 4, 5}), listed());
  // Three steps right return to position 3, table index 5, which Del takes off the list while the
  // mode stays among the card's own.
  press({kKeyRight, kKeyRight, kKeyRight, kKeyDelete});
  EXPECT_EQ((std::vector<int>{2, 4}), listed());
  // The cursor of the selected modes stays on a filled slot.
  state.selectedCursor = 1;
  // Position 2 is table index 4. Its removal leaves one slot, so the selection cursor, set to 1
  // above, has to fall back to 0.
  press({kKeyLeft, kKeyDelete});  // 640x480
  EXPECT_EQ(std::vector<int>{2}, listed());
  EXPECT_EQ(0, state.selectedCursor);
}

TEST_F(EditorKeys, OtherKeysInTheCardsModesShowTheModeTrialOfTheCursorMode) {
  state.currentCard = kCardTsengLabs;
  state.active = SetupWindow::CardModes;
  state.modeCursor = 4;
  // Space is bound only in the selected modes, so here it counts as another key, just like 't'.
  press({'t', kKeySpace});
  ASSERT_EQ(2u, testedModes().size());
  EXPECT_EQ(1024, testedModes()[0].width);
  EXPECT_EQ(0x38, testedModes()[1].ax);
  EXPECT_FALSE(state.changed);
}

TEST_F(EditorKeys, SelectedModesMoveTestLockAndDelete) {
  // Three slots: up from 0 wraps to 2 and down returns to 0. One more step down reaches slot 1,
  // table index 4, the mode 480 lines high that Space then tests.
  select({0, 4, 5});
  state.active = SetupWindow::Selected;
  press({kKeyUp});
  EXPECT_EQ(2, state.selectedCursor);
  press({kKeyDown});
  EXPECT_EQ(0, state.selectedCursor);
  press({kKeyDown, kKeySpace});
  ASSERT_EQ(1u, testedModes().size());
  EXPECT_EQ(480, testedModes()[0].height);
  EXPECT_FALSE(state.changed);

  press({'v'});
  EXPECT_EQ(480, state.config.lockedHeight);
  EXPECT_TRUE(state.changed);
  press({kKeyDown, 'V'});  // another mode: the lock moves to its height
  EXPECT_EQ(600, state.config.lockedHeight);
  press({'V'});  // the locked mode: unlocked
  EXPECT_EQ(-1, state.config.lockedHeight);

  press({kKeyDelete});  // the last slot: the cursor stays on the new last one
  EXPECT_EQ((std::vector<int>{0, 4}), listed());
  EXPECT_EQ(1, state.selectedCursor);
  // Deleting slot 0 keeps the cursor at 0, where the former second mode now stands.
  press({kKeyUp, kKeyDelete});
  EXPECT_EQ(std::vector<int>{4}, listed());
  EXPECT_EQ(0, state.selectedCursor);
  press({kKeyDelete});
  EXPECT_TRUE(listed().empty());
  // The lock and the number of tested modes stay as they were, which shows that no key read a slot
  // of the empty list.
  press({kKeyDelete, 'v', kKeySpace, kKeyDown});  // an empty list: nothing happens
  EXPECT_EQ(-1, state.config.lockedHeight);
  EXPECT_EQ(1u, testedModes().size());
}

// Which of the two extra help lines is expected in a window; the common lines are expected in
// each.
struct HelpCase {
  SetupWindow window;
  bool lockLine;
  bool testLine;
};

TEST_F(EditorKeys, HelpBoxNamesTheKeysOfTheActiveWindowAndAnyKeyClosesIt) {
  const HelpCase cases[] = {
      {SetupWindow::Cards, false, false},
      {SetupWindow::CardModes, false, true},
      {SetupWindow::Selected, true, false},
  };
  for (const HelpCase& help : cases) {
    SCOPED_TRACE(static_cast<int>(help.window));
    platform::useScriptedScreen();
    platform::scriptKey(kKeyEnter);  // closes the box, is not taken as a key of the editor
    state.active = help.window;
    press({kKeyF1});
    // The waiting Enter would have moved on from the first two windows had the editor received it;
    // the help box must read it instead.
    EXPECT_EQ(help.window, state.active);
    EXPECT_FALSE(platform::keyPending());
    const std::string screen = platform::screenText();
    for (const char* line : {"Entrée -> Passe à la fenêtre suivante", "Echap -> Revient à la fenêtre précédente",
                             "Curseurs -> Pour se déplacer dans le fenêtre active",
                             "P -> Déclarer une carte vidéo personnalisée",
                             "F1 -> Pour afficher l'écran d'aide"})
      EXPECT_NE(std::string::npos, screen.find(line)) << line;
    EXPECT_EQ(help.lockLine, screen.find("V -> Verrouiller un mode de visualisation") != std::string::npos);
    EXPECT_EQ(help.testLine, screen.find("Une autre touche -> activer le mode de test") != std::string::npos);
  }
}

}  // namespace

}  // namespace videosetup
