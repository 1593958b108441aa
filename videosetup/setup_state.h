#pragma once
// The setup tool's run: the configuration being edited, the working copy of the mode table
// (the built-in entries and the free ones the user declares), the selected list and the
// editor's cursors. One record owned by the run.
#include <string>
#include <vector>

#include "platform/card/pc_video.h"
#include "videocard/bank_switching.h"
#include "videocard/cards.h"
#include "videocard/config_file.h"
#include "videosetup/setup_selection.h"

namespace videosetup {
using namespace videocard;

enum class SetupWindow { Cards, CardModes, Selected };

// The text screen as the BIOS reported it at start, restored at the end.
struct NotedTextScreen {
  int mode = 3;
  int columns = 80;
  int rows = 25;
  bool fiftyLines = false;
};

struct SetupState;
// Shows the test screen of a table entry and comes back to the text screen.
using ModeTrialRoutine = void (*)(SetupState& state, const ModeEntry& mode);

struct SetupState {
  ViewerConfig config;
  std::vector<ModeEntry> table;  // entries before the end mark; width 0 = free
  SelectedModes selected;
  int currentCard = 0;
  SetupWindow active = SetupWindow::Cards;
  int modeCursor = 0;      // position among the current card's modes
  int selectedCursor = 0;  // slot of the selected list
  bool changed = false;
  bool editorDone = false;
  std::string saveName;          // the last configuration file name tried at start
  std::string startDirectory;    // ends with the separator
  std::string programDirectory;  // empty or ends with the separator
  NotedTextScreen noted;
  VideoCardState video;          // the card driven by the test screen (machine null in tests)
  ModeTrialRoutine modeTrial = nullptr;
};

// Table indexes of the card's modes (width above 0), in table order.
std::vector<int> cardModeIndexes(const SetupState& state, int card);

}  // namespace videosetup
