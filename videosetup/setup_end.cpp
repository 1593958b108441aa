#include "videosetup/setup_end.h"

#include "platform/keyboard.h"
#include "platform/card/pc_video.h"
#include "platform/textscreen.h"
#include "videocard/config_file.h"
#include "videocard/set_mode.h"
#include "videosetup/setup_configuration.h"
#include "videosetup/setup_handover.h"
#include "videosetup/setup_screens.h"
#include "videosetup/setup_text.h"

namespace videosetup {
using namespace videocard;

namespace {

constexpr const char* kQuestionLines[] = {
    "Souhaitez-vous sauvegarder les nouvelles",
    "modifications apportées à cette configuration",
    "(O)ui / (N)on ? ",
};

void restoreTextScreen(SetupState& state) {
  if (state.video.machine != nullptr) {
    if (state.noted.mode == platform::kTextMode) {
      setTextMode(state.video, state.noted.fiftyLines);
    } else {
      platform::BiosRegisters registers;
      registers.ax = static_cast<std::uint16_t>(state.noted.mode & 0xFF);
      platform::videoBios(*state.video.machine, registers);
    }
  }
  platform::setDisplayMode(platform::kTextMode);
  // The screen takes the card's text rows: 50 when the start screen had them.
  if (state.video.machine != nullptr) {
    const platform::VideoModeState card = platform::videoModeState(*state.video.machine);
    if (card.text) platform::setTextRows(card.rows);
  }
  platform::showCursor();
}

void saveConfiguration(SetupState& state) {
  storeSelectedModes(state);
  if (writeViewerConfig(state.saveName, state.config)) return;
  printText("Problème survenu pendant la sauvegarde.\n");
  printText("Appuyez sur une touche...");
  platform::presentScreen();
  platform::readKey();
  printText("\n");
}

// A file the viewer would take: one that is missing or not a configuration sends it back here.
bool holdsConfiguration(const std::string& fileName) {
  ViewerConfig scratch = viewerDefaultConfig();
  return readViewerConfig(fileName, scratch) == ConfigReadStatus::Loaded;
}

}  // namespace

bool askToSave() {
  const TextRectangle box = centredRectangle(51, 7);
  drawFramedWindow(box, "", kBoxFrame, kPlainText);
  int column = 0;
  for (int line = 0; line < 3; ++line)
    column = putText(box.left + 3, box.top + 2 + line, kQuestionLines[line], kPlainText, box.right - 1);
  platform::setCursorPosition(column, box.top + 4);
  platform::showCursor();
  platform::presentScreen();
  const int key = platform::readKey();
  return key == 'O' || key == 'o';
}

int finishSetup(SetupState& state) {
  const bool save = state.changed && askToSave();
  restoreTextScreen(state);
  if (save) saveConfiguration(state);
  // The viewer without a configuration would start this tool again, and so on without end:
  // when no file was kept, the tool ends here.
  if (!holdsConfiguration(state.saveName)) {
    printText("Aucune configuration enregistrée : vuelix.exe n'est pas relancé.\n");
    platform::presentScreen();
    return 0;
  }
  // Only a viewer that cannot be started lets the tool go on: it ends normally.
  startViewer(state.startDirectory, state.programDirectory);
  return 0;
}

}  // namespace videosetup
