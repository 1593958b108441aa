#pragma once
// The front end's state for one session, owned by its main loop and handed to each screen.
#include <string>
#include <vector>

#include "frontend/scenes/scene_catalog.h"
#include "frontend/session/launcher_files.h"
#include "frontend/session/machine_line.h"
#include "frontend/session/render_settings.h"

namespace frontend {

struct LastRender {
  bool happened = false;
  std::string scene;
  std::string picture;  // the picture the render was to write
};

struct FrontEnd {
  std::string ownFolder;  // where the overlays lie, ending with "/"
  LauncherFiles files;
  MachineNames names;
  std::vector<std::string> environmentNames;  // the names of kaleid.env
  RenderSettings settings;
  std::vector<std::string> notes;  // for the start screen
  std::vector<SceneEntry> scenes;
  int cursor = 0, firstShown = 0;
  std::string message;  // UTF-8, on the line above the keys
  LastRender last;
};

// The path of a program or file of the package folder, and of an overlay beside the front end.
std::string packagePath(const FrontEnd& frontEnd, const std::string& name);
std::string overlayPath(const FrontEnd& frontEnd, int overlay);
std::string settingsPath(const FrontEnd& frontEnd);

// Reads the launcher's files, the names, the settings and the scenes.
FrontEnd openFrontEnd(const char* firstArgument);
void reloadScenes(FrontEnd& frontEnd);

// The screens and what they start; each returns with the text screen drawn by the caller.
void showStartScreen(FrontEnd& frontEnd);
void runSceneList(FrontEnd& frontEnd);  // returns when the user quits
// Asks for the options of the scene under the cursor; true when a render is asked for (the
// settings hold them, `continueRender` whether to continue the interrupted picture).
bool runOptionsForm(FrontEnd& frontEnd, const SceneEntry& scene, bool& continueRender);
void renderScene(FrontEnd& frontEnd, SceneEntry scene, bool continueRender);
void newScene(FrontEnd& frontEnd);
void editScene(FrontEnd& frontEnd, SceneEntry scene);
void showReport(FrontEnd& frontEnd, SceneEntry scene);
void showHelp(FrontEnd& frontEnd, int overlay, const char* title);
void viewPictures(FrontEnd& frontEnd, const std::string& picture);  // empty: the picture folder
void runVideoSetup(FrontEnd& frontEnd);

// The native picture and report of a scene in the picture folder.
std::string nativePicturePath(const FrontEnd& frontEnd, const std::string& scene);
std::string reportPath(const FrontEnd& frontEnd, const std::string& scene);

// Hands the terminal to a program that takes it whole (viewer, editor, setup tool) and takes it
// back afterwards. Returns the program's exit status (-1: not started).
int runOnWholeTerminal(const std::string& directory, const std::string& program, const std::vector<std::string>& arguments);

// The end: settings kept, the launcher's files removed, the terminal given back as it was.
[[noreturn]] void quitFrontEnd(FrontEnd& frontEnd, int status);
// Ctrl-C and the termination signal end the front end from any screen, without a question.
void quitOnBreak(FrontEnd& frontEnd, int key);

}  // namespace frontend
