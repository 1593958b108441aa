/*
 * Starts the viewer and takes it down one of two ways to its end. startViewer fills the state
 * first; runViewer then either handles the arguments and ends, or fills the file list and stays in
 * runListLoop. The loop has no exit of its own: the calls made from it end the process.
 */
#include "viewer/viewer_run.h"

#include <new>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "viewer/command_line.h"
#include "viewer/configuration_load.h"
#include "viewer/list/list_build.h"
#include "viewer/list/list_keys.h"
#include "viewer/list/list_pictures.h"
#include "viewer/list/list_screen.h"
#include "viewer/list/path_argument.h"
#include "viewer/setup_handover.h"
#include "viewer/termination.h"
#include "viewer/viewer_end.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

constexpr int kAllocationFailureCode = 255;  // -1 as an exit status

// The drives that exist, at most the nine from "A" to "I".
std::string driveTable() {
  std::string table;
  for (char letter : platform::existingDrives())
    if (letter >= 'A' && letter < 'A' + kDriveTableSize) table += letter;
  return table;
}

}  // namespace

bool startViewer(ViewerState& state, const std::string& programPath) {
  // The nothrow form gives a null pointer on failure, so false is returned before any path or
  // configuration is touched.
  state.workBuffer.reset(new (std::nothrow) char[kWorkBufferBytes]);
  if (!state.workBuffer) return false;
  for (std::string& mask : state.config.masks) mask.clear();
  state.drives = driveTable();
  state.currentPath = platform::driveCurrentDirectory(platform::currentDriveLetter());
  state.startDirectory = state.currentPath;
  state.programDirectory = platform::programDirectoryOf(programPath);
  // Must come after the paths: the program directory is one place the file is looked for, and a
  // start directory stored in it replaces currentPath.
  loadConfiguration(state, "");
  return true;
}

void runListLoop(ViewerState& state) {
  if (state.config.list & kListNoList) showPicturesWithoutList(state);
  drawListScreen(state);
  for (;;) {
    // A signal that came while a box waited for its key ends the program here.
    endIfTerminationAsked(state);
    const int key = platform::readKey();
    // Asked again after the wait, so that a key read once a signal has come is not acted on.
    endIfTerminationAsked(state);
    handleListKey(state, key);
  }
}

void runViewer(ViewerState& state, const std::string& programPath,
               const std::vector<std::string>& arguments) {
  if (!startViewer(state, programPath)) {
    printExitBanner();
    platform::printAtCursor(platform::utf8ToCp437("Erreur d'allocation mémoire fatale !\n"));
    platform::presentScreen();
    platform::endProcess(kAllocationFailureCode);
  }
  if (!arguments.empty()) {
    handleArguments(state, arguments);
    endAfterArguments(state);
  }
  // Comes back only when no candidate could be started; the viewer then goes on to its list
  // unconfigured.
  if (!state.configured) startSetupTool(state);
  if (!(state.config.list & kListNoList)) drawListFrame(state);
  if (state.config.list & kListUseFiles)
    prepareFileList(state);
  else
    buildFileList(state);
  runListLoop(state);
}

}  // namespace viewer
