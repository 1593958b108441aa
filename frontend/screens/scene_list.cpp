/*
 * Draws the list of scenes and runs the loop that turns keys and clicks into actions. The view is
 * held in frontEnd.cursor and frontEnd.firstShown, and placeCursor must bring both into range
 * before a scene is looked up or drawn. A simple move repaints two lines, while an action or a
 * change of page repaints the whole screen. The loop has no exit of its own: leaving goes through
 * quitFrontEnd or quitOnBreak.
 */
#include <algorithm>
#include <string>

#include "frontend/look/box.h"
#include "frontend/render/native_progress.h"
#include "frontend/screens/front_end.h"
#include "frontend/screens/overlays.h"
#include "platform/key_codes.h"
#include "platform/textscreen.h"

namespace frontend {

namespace {

constexpr int kFirstRow = 3;   // the first scene line
constexpr int kNameColumn = 2, kNameWidth = 12;
constexpr int kDateColumn = 15, kDateWidth = 16;
constexpr int kDescriptionColumn = 33;

// Six rows are taken by the title, the machine line, the two borders, the message and the key bar,
// so 25 rows leave 19 for scenes.
int listLines() { return platform::textRows() - 6; }

// Built on the first call and kept, so the reference stays valid for later drawings.
const std::vector<look::KeyLabel>& listKeys() {
  static const std::vector<look::KeyLabel> keys = {
      {"Entrée", "Rendre", platform::kKeyEnter}, {"F2", "Créer", platform::kKeyF2},
      {"F3", "Éditer", platform::kKeyF3},        {"F4", "Voir", platform::kKeyF4},
      {"F5", "Images", platform::kKeyF5},        {"F6", ".RAP", platform::kKeyF6},
      {"F7", "Vidéo", platform::kKeyF7},         {"Échap", "Fin", platform::kKeyEscape}};
  return keys;
}

// Takes an index in the list, not a place on the page: with firstShown at 20, index 25 goes to row
// 3 + 5 = 8. An index outside the page draws nothing, and one past the last scene blanks its row.
void drawEntry(const FrontEnd& frontEnd, int index) {
  const int place = index - frontEnd.firstShown;
  if (place < 0 || place >= listLines()) return;
  const int row = kFirstRow + place;
  const bool chosen = index == frontEnd.cursor;
  if (index >= static_cast<int>(frontEnd.scenes.size())) {
    look::putText(1, row, "", look::kBackground, platform::kTextColumns - 2);
    return;
  }
  const SceneEntry& scene = frontEnd.scenes[index];
  const unsigned char base = chosen ? look::kCursor : look::kBackground;
  // The full width is cleared in the colour of the line first, so the cursor bar has no gaps
  // between the columns.
  look::putText(1, row, "", base, platform::kTextColumns - 2);
  look::putText(kNameColumn, row, scene.name, chosen ? look::kCursor : look::kName, kNameWidth);
  look::putText(kDateColumn, row, scene.hasPicture ? pictureDateText(scene.pictureTime) : "   (aucune)",
                chosen ? look::kCursor : (scene.hasPicture ? look::kBackground : look::kDim), kDateWidth);
  // The description is in code page 437, unlike the other texts of the line, so it needs a call of
  // its own.
  look::putCp437(kDescriptionColumn, row, scene.description, base, platform::kTextColumns - 1 - kDescriptionColumn);
}

void drawListScreen(FrontEnd& frontEnd, look::ClickMap& clicks) {
  platform::setDisplayMode(platform::kTextMode);
  platform::hideCursor();
  // The map belongs to runSceneList and lives through many drawings, so the old areas must go
  // before new ones are added.
  clicks.clear();
  const int rows = platform::textRows();
  look::drawTitleBar("F1 = Aide", "Scènes");
  clicks.add(0, 0, 10, 0, platform::kKeyF1);
  platform::fillRectangle(0, 1, platform::kTextColumns - 1, rows - 2, ' ', look::kBackground);
  look::putText(1, 1, "Machine : " + machineLine(frontEnd.files.machine, frontEnd.names), look::kDim,
                platform::kTextColumns - 2);
  // bottom is the row just under the last list line: 3 + 19 = 22 on a screen of 25 rows, with the
  // message on row 23.
  const int top = 2, bottom = kFirstRow + listLines(), right = platform::kTextColumns - 1;
  for (int column = 1; column < right; ++column) {
    platform::putCell(column, top, 0xC4, look::kFrame);
    platform::putCell(column, bottom, 0xC4, look::kFrame);
  }
  for (int row = top + 1; row < bottom; ++row) {
    platform::putCell(0, row, 0xB3, look::kFrame);
    platform::putCell(right, row, 0xB3, look::kFrame);
  }
  platform::putCell(0, top, 0xDA, look::kFrame);
  platform::putCell(right, top, 0xBF, look::kFrame);
  platform::putCell(0, bottom, 0xC0, look::kFrame);
  platform::putCell(right, bottom, 0xD9, look::kFrame);
  // The headings are written over the top border and so must come after it.
  look::putText(kNameColumn, top, " Scène ", look::kFrame);
  look::putText(kDateColumn, top, " Dernière image ", look::kFrame);
  look::putText(kDescriptionColumn, top, " Description ", look::kFrame);
  char count[32];
  std::snprintf(count, sizeof count, " %zu scène%s ", frontEnd.scenes.size(), frontEnd.scenes.size() > 1 ? "s" : "");
  look::putText(right - 1 - look::textWidth(count), bottom, count, look::kFrame);
  if (frontEnd.scenes.empty())
    look::putText(kNameColumn, kFirstRow + 1, "Aucune scène trouvée : F2 pour en créer une.", look::kName);
  for (int index = frontEnd.firstShown; index < frontEnd.firstShown + listLines(); ++index) drawEntry(frontEnd, index);
  look::putText(1, rows - 2, frontEnd.message, look::kMessage, platform::kTextColumns - 2);
  look::drawKeyBar(listKeys(), clicks);
}

// Keeps the cursor on the list and on the page, the page moved so that it stands in its middle.
bool placeCursor(FrontEnd& frontEnd) {
  const int count = static_cast<int>(frontEnd.scenes.size());
  // std::clamp needs a lower bound no greater than the upper one, hence the max. An empty list
  // gives cursor 0, with no scene under it.
  frontEnd.cursor = std::clamp(frontEnd.cursor, 0, std::max(0, count - 1));
  // False tells the caller that the page has not moved and that repainting single lines is enough.
  if (frontEnd.cursor >= frontEnd.firstShown && frontEnd.cursor < frontEnd.firstShown + listLines()) return false;
  // With 40 scenes and 19 lines, cursor 25 puts the top at 25 - 9 = 16. Cursor 38 would give 29,
  // which is held at 40 - 19 = 21 so that the last page is full.
  frontEnd.firstShown = std::clamp(frontEnd.cursor - listLines() / 2, 0, std::max(0, count - listLines()));
  return true;
}

// The pointer leads into frontEnd.scenes and is good only until that list is reloaded. The cursor
// must have been through placeCursor first; an empty list gives null.
const SceneEntry* chosenScene(const FrontEnd& frontEnd) {
  if (frontEnd.scenes.empty()) return nullptr;
  return &frontEnd.scenes[frontEnd.cursor];
}

void askToQuit(FrontEnd& frontEnd) {
  const int answer = look::askBox("Fin", {"Quitter le frontal de Kaleid ?"},
                                  {{"Oui", 'o'}, {"Non", 'n'}}, 'n', 1);
  quitOnBreak(frontEnd, answer);
  if (answer == 'o') quitFrontEnd(frontEnd, 0);
}

// A copy again, since the caller's scene lies in the list that renderScene reloads.
void renderChosen(FrontEnd& frontEnd, SceneEntry scene) {
  bool continueRender = false;
  if (!runOptionsForm(frontEnd, scene, continueRender)) return;
  renderScene(frontEnd, scene, continueRender);
}

}  // namespace

void runSceneList(FrontEnd& frontEnd) {
  look::ClickMap clicks;
  // The cursor may have been set elsewhere, so it is brought into range before the first drawing.
  placeCursor(frontEnd);
  drawListScreen(frontEnd, clicks);
  for (;;) {
    const look::Input input = look::readInput(clicks);
    quitOnBreak(frontEnd, input.key);
    // Kept so that the line the cursor leaves can be repainted without its bar.
    const int previous = frontEnd.cursor;
    const SceneEntry* scene = chosenScene(frontEnd);
    // Stays true for actions that may have taken the screen; moves and unknown keys turn it off.
    bool redraw = true;
    // A message lasts until the next input. It is cleared before the switch, so an action can
    // leave a new one.
    frontEnd.message.clear();
    switch (input.key) {
      // The moves may run past either end, even to -1 when End is pressed on an empty list;
      // placeCursor puts that right before the cursor is used.
      case platform::kKeyUp: --frontEnd.cursor; redraw = false; break;
      case platform::kKeyDown: ++frontEnd.cursor; redraw = false; break;
      case platform::kKeyPageUp: frontEnd.cursor -= listLines(); redraw = false; break;
      case platform::kKeyPageDown: frontEnd.cursor += listLines(); redraw = false; break;
      case platform::kKeyHome: frontEnd.cursor = 0; redraw = false; break;
      case platform::kKeyEnd: frontEnd.cursor = static_cast<int>(frontEnd.scenes.size()) - 1; redraw = false; break;
      case platform::kKeyMouseClick: {
        // With firstShown at 20, a click on row 5 means index 20 + 5 - 3 = 22.
        const int index = frontEnd.firstShown + input.row - kFirstRow;
        if (input.row >= kFirstRow && input.row < kFirstRow + listLines() &&
            index < static_cast<int>(frontEnd.scenes.size())) {
          // A click on the line that already has the cursor acts like Enter; on another line it
          // only moves the cursor.
          if (index == frontEnd.cursor && scene) {
            renderChosen(frontEnd, *scene);
          } else {
            frontEnd.cursor = index;
            redraw = false;
          }
        } else {
          redraw = false;
        }
        break;
      }
      case platform::kKeyEnter:
        if (scene) renderChosen(frontEnd, *scene);
        break;
      case platform::kKeyF1: showHelp(frontEnd, kListHelpOverlay, "Aide : la liste des scènes"); break;
      case platform::kKeyF2: newScene(frontEnd); break;
      case platform::kKeyF3:
        if (scene) editScene(frontEnd, *scene);
        break;
      case platform::kKeyF4:
        if (scene && scene->hasPicture)
          viewPictures(frontEnd, scene->picturePath);
        else
          frontEnd.message = "Cette scène n'a pas encore d'image : Entrée pour la rendre.";
        break;
      // The empty path opens the pictures folder instead of one picture.
      case platform::kKeyF5: viewPictures(frontEnd, {}); break;
      case platform::kKeyF6:
        if (scene) showReport(frontEnd, *scene);
        break;
      case platform::kKeyF7: runVideoSetup(frontEnd); break;
      case platform::kKeyEscape: askToQuit(frontEnd); break;
      default: redraw = false; break;
    }
    if (redraw) {
      // The list may have been reloaded and become shorter, so the cursor is checked again before
      // drawing.
      placeCursor(frontEnd);
      drawListScreen(frontEnd, clicks);
      continue;
    }
    if (placeCursor(frontEnd)) {
      drawListScreen(frontEnd, clicks);
    } else {
      // The line left behind first, then the new one; both go through drawEntry, which compares
      // each index with the cursor.
      drawEntry(frontEnd, previous);
      drawEntry(frontEnd, frontEnd.cursor);
      // The message was cleared on this turn, so its row has to be repainted even when only the
      // cursor moved.
      look::putText(1, platform::textRows() - 2, frontEnd.message, look::kMessage, platform::kTextColumns - 2);
    }
  }
}

}  // namespace frontend
