// What the list starts besides the renderer: the viewer, the text reader, the setup tool, the
// user's editor, and the making of a new scene.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/look/box.h"
#include "frontend/reader/text_reader.h"
#include "frontend/scenes/new_scene.h"
#include "frontend/scenes/scene_editor.h"
#include "frontend/screens/front_end.h"
#include "frontend/screens/overlays.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/process.h"
#include "platform/textscreen.h"

namespace frontend {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargestTemplate = 1u << 20;  // templates are a few lines

bool present(const std::string& path) { return platform::fileExists(path.c_str()); }

// The text reader overlay over a file; in this program when the overlay is missing.
void readFile(FrontEnd& frontEnd, const std::string& path, const std::string& title) {
  // The presence of the overlay file alone decides which reader is used.
  const std::string reader = overlayPath(frontEnd, kReaderOverlay);
  if (present(reader)) {
    runOnWholeTerminal({}, reader, {path, title});
  } else {
    // The built-in reader runs inside this program, so a break pressed there has to be passed on
    // from here.
    quitOnBreak(frontEnd, showTextFile(path, title));
  }
}

}  // namespace

// overlay is one of the numbers in overlays.h. A help page is read like any text file, and a
// missing one leaves a message instead of opening the reader.
void showHelp(FrontEnd& frontEnd, int overlay, const char* title) {
  const std::string page = overlayPath(frontEnd, overlay);
  if (!present(page)) {
    frontEnd.message = "Aide absente : " + fs::path(page).filename().string() + " n'est pas dans " + frontEnd.ownFolder;
    return;
  }
  readFile(frontEnd, page, title);
}

// The file on disk decides, not the report option as it stands now, so an older report can still
// be read.
void showReport(FrontEnd& frontEnd, SceneEntry scene) {
  const std::string report = reportPath(frontEnd, scene.name);
  if (!present(report)) {
    frontEnd.message = "Pas de rapport pour " + scene.name + " : rendez la scène avec l'option Rapport.";
    return;
  }
  readFile(frontEnd, report, "Rapport de " + scene.name);
}

void viewPictures(FrontEnd& frontEnd, const std::string& picture) {
  const std::string viewer = packagePath(frontEnd, "vuelix.exe");
  if (!present(viewer)) {
    frontEnd.message = "Visionneuse vuelix.exe absente du paquet.";
    return;
  }
  int status;
  // A picture is split into its folder and its bare name: pictures/demo.kld gives "pictures" and
  // "demo.kld". Without one, the viewer gets the pictures folder and no argument.
  if (picture.empty()) {
    status = runOnWholeTerminal(frontEnd.files.folders.pictures, viewer, {});
  } else {
    const fs::path path(picture);
    status = runOnWholeTerminal(path.parent_path().string(), viewer, {path.filename().string()});
  }
  // Only a negative status is taken as a failed start; other exit codes of the viewer count as a
  // normal return.
  frontEnd.message = status < 0 ? "La visionneuse n'a pas pu être lancée." : "Retour de la visionneuse.";
}

void runVideoSetup(FrontEnd& frontEnd) {
  const std::string setup = packagePath(frontEnd, "vuelix.ovl");
  if (!present(setup)) {
    frontEnd.message = "Outil de configuration vidéo vuelix.ovl absent du paquet.";
    return;
  }
  const int status = runOnWholeTerminal(frontEnd.files.folders.package, setup, {});
  frontEnd.message = status < 0 ? "L'outil de configuration n'a pas pu être lancé." : "Retour de la configuration vidéo.";
}

// The scene is taken by value because its name is still used in the message after reloadScenes,
// which may replace the list it came from.
void editScene(FrontEnd& frontEnd, SceneEntry scene) {
  const EditorCommand command = editorCommand(platform::environmentValue("VISUAL"), platform::environmentValue("EDITOR"),
                                              platform::environmentValue("PATH"), scene.path);
  // An empty program means that no editor was found, and nothing is started.
  if (command.program.empty()) {
    frontEnd.message = "Aucun éditeur trouvé : donnez-en un par VISUAL ou EDITOR.";
    return;
  }
  const int status = runOnWholeTerminal({}, command.program, command.arguments);
  // The description shown in the list may have been edited, so the scenes are read again.
  reloadScenes(frontEnd);
  frontEnd.message = status < 0 ? "L'éditeur " + command.program + " n'a pas pu être lancé."
                                : "Retour de l'éditeur : " + scene.name + ".art";
}

// Takes a template, a name and a description in turn, then writes the filled text. Esc at any of
// these steps returns before the folder or the file is touched.
void newScene(FrontEnd& frontEnd) {
  struct Template {
    std::string path, description;  // description in code page 437
  };
  std::vector<Template> templates;
  for (int index = 0; index < kTemplateCount; ++index) {
    const std::string path = overlayPath(frontEnd, kFirstTemplateOverlay + index);
    // Absent templates are left out, so the numbers in the box follow this vector and not the
    // overlays: without proc005.ovl, choice 1 is proc006.ovl.
    if (present(path)) templates.push_back({path, sceneDescription(path)});
  }
  if (templates.empty()) {
    frontEnd.message = "Modèles de scènes (proc005.ovl à proc010.ovl) absents.";
    return;
  }
  // The template: a short list in a box.
  int chosen = 0;
  for (;;) {
    const look::Box box = look::openBox(70, static_cast<int>(templates.size()) + 6, "Nouvelle scène : le modèle");
    look::ClickMap clicks;
    for (std::size_t index = 0; index < templates.size(); ++index) {
      const int row = static_cast<int>(index) + 1;
      look::putCp437(box.left + 3, box.top + 1 + row, std::to_string(index + 1) + ". " + templates[index].description,
                     static_cast<int>(index) == chosen ? look::kBoxChosen : look::kBoxText, box.width - 6);
      // The codes from 0x7100 up stand apart from the digit keys tested below, so a click and a
      // typed number are told apart.
      clicks.add(box.left + 1, box.top + 1 + row, box.left + box.width - 2, box.top + 1 + row, 0x7100 + static_cast<int>(index));
    }
    look::boxText(box, 2, static_cast<int>(templates.size()) + 2, "↑↓ choisir · Entrée : prendre · Échap : annuler", 0x2A);
    const look::Input input = look::readInput(clicks);
    quitOnBreak(frontEnd, input.key);
    if (input.key == platform::kKeyEscape) return;
    // The choice stops at both ends here instead of going round.
    if (input.key == platform::kKeyUp && chosen > 0) --chosen;
    if (input.key == platform::kKeyDown && chosen + 1 < static_cast<int>(templates.size())) ++chosen;
    // A digit only moves the choice, '3' giving index 2; it still has to be confirmed with Enter.
    if (input.key >= '1' && input.key < '1' + static_cast<int>(templates.size())) chosen = input.key - '1';
    if (input.key >= 0x7100 && input.key < 0x7100 + static_cast<int>(templates.size())) {
      // A click on the template already chosen takes it, as Enter does.
      if (chosen == input.key - 0x7100) break;
      chosen = input.key - 0x7100;
    }
    if (input.key == platform::kKeyEnter) break;
  }
  const look::Box box = look::openBox(70, 8, "Nouvelle scène");
  look::boxText(box, 2, 1, "Nom (8 lettres ou chiffres au plus) :");
  look::boxText(box, 2, 3, "Description :");
  look::boxText(box, 2, 5, "Entrée : valider · Échap : annuler", 0x2A);
  // The template's own description is offered as a start, still in code page 437.
  std::string name, description = templates[chosen].description;
  for (;;) {
    // name lives outside the loop, so a refused name can be corrected instead of typed again.
    if (!look::editLine(box.left + 42, box.top + 2, 10, name, 8)) return;
    const std::string plain = newSceneName(name);
    if (plain.empty()) {
      look::boxText(box, 2, 2, "Nom refusé : lettres, chiffres, _ et - seulement.", 0x2E, 60);
      continue;
    }
    // Tested now so that another name can be given at once. writeNewScene has its own answer for
    // an existing scene, in case one appears before the writing.
    if (present(frontEnd.files.folders.scenes + "/" + plain + ".art")) {
      look::boxText(box, 2, 2, "Une scène " + plain + " existe déjà : un autre nom.", 0x2E, 60);
      continue;
    }
    // From here on the form returned by newSceneName is used, not what was typed.
    name = plain;
    break;
  }
  // Wipes a refusal that an earlier try may have left on this row.
  look::boxText(box, 2, 2, "", look::kBoxText, 60);
  if (!look::editLine(box.left + 17, box.top + 4, 50, description, 60)) return;
  std::error_code error;
  // This overload reports through error instead of throwing; a folder that could not be made is
  // left for writeNewScene to answer for.
  fs::create_directories(frontEnd.files.folders.scenes, error);
  // The description was edited in code page 437 and is turned into UTF-8 before it goes into the
  // template.
  const std::string text = fillTemplate(platform::readFileStart(templates[chosen].path, kLargestTemplate), platform::cp437ToUtf8(description));
  switch (writeNewScene(frontEnd.files.folders.scenes, name, text)) {
    case NewSceneResult::written: frontEnd.message = "Scène " + name + " créée : F3 pour l'éditer, Entrée pour la rendre."; break;
    case NewSceneResult::exists: frontEnd.message = "Une scène " + name + " existe déjà : rien n'a été écrit."; break;
    case NewSceneResult::badName: frontEnd.message = "Nom de scène refusé."; break;
    case NewSceneResult::cannotWrite: frontEnd.message = "Impossible d'écrire dans " + frontEnd.files.folders.scenes + "."; break;
  }
  frontEnd.settings.lastScene = name;
  reloadScenes(frontEnd);
  // Places in the list may have shifted with the reload, so the scene is looked up by name. If it
  // is not there the cursor stays put, and runSceneList brings it into range.
  for (std::size_t index = 0; index < frontEnd.scenes.size(); ++index)
    if (frontEnd.scenes[index].name == name) frontEnd.cursor = static_cast<int>(index);
}

}  // namespace frontend
