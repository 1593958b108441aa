/*
 * Draws a framed box sized to its lines and centred on the screen, then waits for one key. The
 * lines are the common ones plus at most one chosen by the active window. The closing key is read
 * here, so it does not reach the editor's key table.
 */
#include "videosetup/setup_help_box.h"

#include <algorithm>
#include <vector>

#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "videosetup/setup_screens.h"
#include "videosetup/setup_text.h"

namespace videosetup {

namespace {

constexpr const char* kCommonLines[] = {
    "Entrée -> Passe à la fenêtre suivante",
    "Echap -> Revient à la fenêtre précédente",
    "Curseurs -> Pour se déplacer dans le fenêtre active",
    "P -> Déclarer une carte vidéo personnalisée",
    "F1 -> Pour afficher l'écran d'aide",
};
constexpr char kSelectedLine[] = "V -> Verrouiller un mode de visualisation";
constexpr char kCardModesLine[] = "Une autre touche -> activer le mode de test";

std::vector<const char*> helpLines(SetupWindow active) {
  std::vector<const char*> lines(std::begin(kCommonLines), std::end(kCommonLines));
  // The cards window has no line of its own and shows the common ones alone.
  if (active == SetupWindow::Selected) lines.push_back(kSelectedLine);
  if (active == SetupWindow::CardModes) lines.push_back(kCardModesLine);
  return lines;
}

}  // namespace

void showHelpBox(SetupWindow active) {
  const std::vector<const char*> lines = helpLines(active);
  int longest = 0;
  for (const char* line : lines) longest = std::max(longest, screenLength(line));
  // Four more columns and rows than the text leave two cells on each side, matching the offset of
  // 2 used below: five lines give a box nine rows high.
  const TextRectangle box = centredRectangle(longest + 4, static_cast<int>(lines.size()) + 4);
  drawFramedWindow(box, "", kBoxFrame, kPlainText);
  for (std::size_t i = 0; i < lines.size(); ++i)
    putText(box.left + 2, box.top + 2 + static_cast<int>(i), lines[i], kPlainText, box.right - 1);
  // The box has to be presented before readKey waits, or the user would face the old screen.
  platform::presentScreen();
  platform::readKey();
}

}  // namespace videosetup
