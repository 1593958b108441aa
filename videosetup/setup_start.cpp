/*
 * Fills the SetupState that the editor starts from. startSetup notes the directories and the text
 * screen, builds the mode table, then takes either the first configuration that loads or defaults
 * based on the detected card. The order counts: the candidate paths need the directories, and the
 * defaults need the noted screen and the table.
 */
#include "platform/package_files.h"
#include "videosetup/setup_start.h"

#include "platform/files.h"
#include "videocard/card_detection.h"
#include "videocard/default_modes.h"
#include "videocard/mode_table.h"
#include "videosetup/setup_configuration.h"

namespace videosetup {
using namespace videocard;

namespace {

constexpr auto& kConfigName = platform::kViewerConfigFile;
constexpr int kFiftyLines = 50;

std::vector<std::string> configCandidates(const SetupState& state, const SetupArguments& arguments) {
  std::vector<std::string> candidates;
  // An option such as "-x" is not a path, so it adds no candidate.
  if (!arguments.arguments.empty() && !runsWithoutEditor(arguments))
    candidates.push_back(arguments.arguments.front());
  // The directory and name are joined as they stand, so the directory must end in its separator.
  candidates.push_back(state.startDirectory + kConfigName);
  candidates.push_back(state.programDirectory + kConfigName);
  return candidates;
}

// The built-in table and its free entries, without the end mark.
std::vector<ModeEntry> workingModeTable() {
  const ModeTable table = freshModeTable();
  return std::vector<ModeEntry>(table.begin(), table.begin() + kModeEndMarkIndex);
}

void takeDefaults(SetupState& state, platform::VideoMachine& machine) {
  const NotedTextScreen& noted = state.noted;
  state.config = setupDefaultConfig(noted.mode, noted.columns, noted.rows, noted.fiftyLines);
  const CardDetection detection = detectCard(machine);
  // The picks are indexes into a fresh table. They fit state.table because workingModeTable copied
  // it from the start of such a table.
  for (const DefaultModePick& pick : defaultModePicks(freshModeTable(), detection))
    addSelectedMode(state.selected, state.table, pick.tableIndex, pick.avoidSameHeight);
  state.currentCard = detection.card;
  state.changed = true;
}

// An empty selection falls back to card 0, which avoids using -1 as a table index.
int cardOfFirstSelectedMode(const SetupState& state) {
  if (selectedCount(state.selected) == 0) return 0;
  return state.table[state.selected.slots[0]].card;
}

}  // namespace

bool runsWithoutEditor(const SetupArguments& arguments) {
  // The argument must be known to be non-empty before its first character is read.
  return !arguments.arguments.empty() && !arguments.arguments.front().empty() &&
         arguments.arguments.front().front() == '-';
}

NotedTextScreen noteTextScreen(platform::VideoMachine& machine) {
  NotedTextScreen noted;
  platform::BiosRegisters mode;
  // Video BIOS function 0Fh returns the mode in AL and the columns in AH: AX = 0x5003 means mode 3
  // with 80 columns. Bit 7 of AL is masked off.
  mode.ax = 0x0F00;
  platform::videoBios(machine, mode);
  noted.mode = mode.ax & 0x7F;
  noted.columns = mode.ax >> 8;
  platform::BiosRegisters font;
  // Function 1130h returns the number of the last row in DL, hence the + 1: 49 means 50 rows.
  font.ax = 0x1130;
  platform::videoBios(machine, font);
  noted.rows = (font.dx & 0xFF) + 1;
  noted.fiftyLines = noted.rows == kFiftyLines;
  return noted;
}

void startSetup(SetupState& state, const SetupArguments& arguments, platform::VideoMachine& machine) {
  state.startDirectory = platform::currentDirectory();
  state.programDirectory = platform::programDirectoryOf(arguments.programPath);
  state.noted = noteTextScreen(machine);
  state.video = makeVideoCardState(machine);
  state.table = workingModeTable();
  if (loadFirstViewerConfig(configCandidates(state, arguments), state.config, state.saveName)) {
    takeConfiguredModes(state);
    // Reads the selected list, so it has to follow takeConfiguredModes.
    state.currentCard = cardOfFirstSelectedMode(state);
  } else {
    takeDefaults(state, machine);
  }
}

}  // namespace videosetup
