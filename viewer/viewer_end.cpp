#include "viewer/viewer_end.h"

#include "platform/codepage.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

void releaseBuffers(ViewerState& state) {
  state.workBuffer.reset();
  state.list = FileList{};
  if (state.services.releaseMemory) state.services.releaseMemory();
}

void backToTextMode() {
  platform::setDisplayMode(platform::kTextMode);
  platform::showCursor();
}

// On the text screen at the cursor, as the DOS program printed it: the terminal keeps the
// screen once the program has ended.
void printOnScreen(const char* utf8) { platform::printAtCursor(platform::utf8ToCp437(utf8)); }

}  // namespace

void printExitBanner() {
  printOnScreen(
      "VUELIX 386 v4.1 : visionneuse d'images GIF, JPEG, Targa et PPM de Kaleid.\n"
      "Décodage JPEG : bibliothèque libjpeg de l'Independent JPEG Group.\n"
      "Cette version : portage, conversions et corrections par l'équipe Kaleid.\n"
      "╔══════════════════════════════════════════════════════════════════╗\n"
      "║ Programme libre d'usage et de copie, fourni sans aucune garantie.║\n"
      "║ Toute vente ou modification de ce programme est interdite.       ║\n"
      "╚══════════════════════════════════════════════════════════════════╝\n"
      "\n");
}

void endViewer(ViewerState& state) {
  const ListOptions list = state.config.list;
  releaseBuffers(state);
  if (!(list & kListNoText)) {
    backToTextMode();
    if (!(list & kListNoList)) printExitBanner();
  }
  platform::presentScreen();
  platform::endProcess(0);
}

void endAfterArguments(ViewerState& state) {
  releaseBuffers(state);
  backToTextMode();
  // A picture that was not there ends at once without a word on the picture screen; say it
  // once the text screen is back, on the one line that the terminal keeps below the screen.
  if (!state.missingPictures.empty()) {
    std::string names;
    for (const std::string& name : state.missingPictures) names += " " + name;
    platform::printStandardOutput("Fichier introuvable :" + names + "\n");
  }
  platform::presentScreen();
  platform::endProcess(0);
}

void endOnBreak(ViewerState& state, int signal) {
  printExitBanner();
  printOnScreen("Erreur fatale !\n");
  releaseBuffers(state);
  platform::presentScreen();
  platform::endProcess(signal);
}

}  // namespace viewer
