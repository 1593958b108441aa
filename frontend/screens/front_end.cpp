/*
 * Sets up the front end's session, lends the terminal to other programs and ends the process.
 * openFrontEnd fills the FrontEnd that the other functions take: the folders come first, since the
 * paths of the overlays, settings and pictures are built from them. runOnWholeTerminal and
 * quitFrontEnd give the terminal up by the same steps, but only the former takes it back.
 */
#include "frontend/screens/front_end.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontend/screens/overlays.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/terminal/terminal_mouse.h"
#include "platform/textscreen.h"

namespace frontend {

namespace {

}  // namespace

std::string packagePath(const FrontEnd& frontEnd, const std::string& name) {
  return frontEnd.files.folders.package + "/" + name;
}

// No separator is added, as ownFolder already ends with "/". Overlay 11 gives "proc011.ovl".
std::string overlayPath(const FrontEnd& frontEnd, int overlay) {
  char name[16];
  std::snprintf(name, sizeof name, "proc%03d.ovl", overlay);
  return frontEnd.ownFolder + name;
}

std::string settingsPath(const FrontEnd& frontEnd) { return packagePath(frontEnd, kSettingsFileName); }

std::string nativePicturePath(const FrontEnd& frontEnd, const std::string& scene) {
  return frontEnd.files.folders.pictures + "/" + scene + ".kld";
}

std::string reportPath(const FrontEnd& frontEnd, const std::string& scene) {
  return frontEnd.files.folders.pictures + "/" + scene + ".rap";
}

FrontEnd openFrontEnd(const char* firstArgument) {
  FrontEnd frontEnd;
  frontEnd.ownFolder = platform::programDirectoryOf(platform::ownProgramPath(firstArgument));
  if (frontEnd.ownFolder.empty()) frontEnd.ownFolder = "./";
  frontEnd.files = readLauncherFiles(frontEnd.ownFolder);
  // The notes are copied before the names and the settings are read, since both steps may add
  // their own; a later copy would lose those.
  frontEnd.notes = frontEnd.files.notes;
  // Looked up in the current directory, not beside the program.
  std::ifstream environment("kaleid.env", std::ios::binary);
  if (environment) {
    std::ostringstream text;
    text << environment.rdbuf();
    frontEnd.environmentNames = environmentFileNames(text.str());
  }
  // Without a usable kaleid.env the launcher's four folders stand in, in this order.
  // sceneSearchFolders makes five of them by repeating the last, the picture folder.
  if (frontEnd.environmentNames.empty())
    frontEnd.environmentNames = {frontEnd.files.folders.scenes, frontEnd.files.folders.textures,
                                 frontEnd.files.folders.objects, frontEnd.files.folders.pictures};
  const std::string names = platform::readFileStart(overlayPath(frontEnd, kNamesOverlay), 64 * 1024);
  if (names.empty()) frontEnd.notes.push_back("Table des noms (proc011.ovl) absente : codes en chiffres.");
  frontEnd.names = parseMachineNames(names);
  frontEnd.settings = readSettingsFile(settingsPath(frontEnd), frontEnd.notes);
  // Needs the environment names and the folders set above. The cursor can be placed only
  // afterwards, and stays on the first scene when the last one used is gone.
  reloadScenes(frontEnd);
  for (std::size_t index = 0; index < frontEnd.scenes.size(); ++index)
    if (frontEnd.scenes[index].name == frontEnd.settings.lastScene) frontEnd.cursor = static_cast<int>(index);
  return frontEnd;
}

// The chosen scene is remembered by name because its place may shift when scripts come or go. The
// name is copied before the list is replaced; if it is no longer there, the cursor goes back to 0.
void reloadScenes(FrontEnd& frontEnd) {
  std::string chosen;
  if (frontEnd.cursor >= 0 && frontEnd.cursor < static_cast<int>(frontEnd.scenes.size()))
    chosen = frontEnd.scenes[frontEnd.cursor].name;
  frontEnd.scenes = listScenes(sceneSearchFolders(frontEnd.environmentNames, platform::environmentValue("KALEID")),
                               frontEnd.files.folders.pictures);
  frontEnd.cursor = 0;
  for (std::size_t index = 0; index < frontEnd.scenes.size(); ++index)
    if (frontEnd.scenes[index].name == chosen) frontEnd.cursor = static_cast<int>(index);
}

// The terminal is released before the program starts, so that the two do not both hold it, and is
// taken back whatever the status, -1 included. Nothing is drawn afterwards: the caller must draw
// its screen again.
int runOnWholeTerminal(const std::string& directory, const std::string& program, const std::vector<std::string>& arguments) {
  platform::stopMouseReporting();
  platform::setDisplayMode(platform::kTextMode);
  platform::showCursor();
  platform::presentScreen();
  platform::releaseTerminal();
  platform::makeExecutable(program);
  const int status = platform::runProgramIn(directory, program, arguments);
  // The program left the terminal as it liked: it is all drawn again.
  platform::setDisplayMode(platform::kTextMode);
  platform::hideCursor();
  platform::startKeyboard();
  platform::startMouseReporting();
  return status;
}

// The settings are written first, and endProcess comes last because nothing after it would run.
void quitFrontEnd(FrontEnd& frontEnd, int status) {
  writeSettingsFile(settingsPath(frontEnd), frontEnd.settings);
  removeLauncherFiles();
  platform::stopMouseReporting();
  platform::setDisplayMode(platform::kTextMode);
  platform::showCursor();
  platform::presentScreen();
  platform::releaseTerminal();
  platform::endProcess(status);
}

void quitOnBreak(FrontEnd& frontEnd, int key) {
  // A signal goes before the key, and its number becomes the exit status: SIGTERM, 15 on Linux,
  // ends with 15, while Ctrl-C ends with 0. With neither, the function returns and the screen
  // carries on.
  if (const int signal = platform::caughtTerminationSignal()) quitFrontEnd(frontEnd, signal);
  if (key == platform::kKeyCtrlC) quitFrontEnd(frontEnd, 0);
}

}  // namespace frontend
