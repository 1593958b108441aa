/*
 * Paints a welcome box with the machine, the folders and the notes held in frontEnd, then waits
 * for one key or click before it returns.
 */
#include <string>

#include "frontend/look/box.h"
#include "frontend/screens/front_end.h"
#include "platform/key_codes.h"
#include "platform/textscreen.h"

namespace frontend {

void showStartScreen(FrontEnd& frontEnd) {
  platform::setDisplayMode(platform::kTextMode);
  platform::hideCursor();
  platform::fillRectangle(0, 0, platform::kTextColumns - 1, platform::textRows() - 1, 0xB2, 0x09);
  look::drawTitleBar("Frontal interactif", "Bienvenue");
  const int noteRows = static_cast<int>(frontEnd.notes.size());
  // Each note adds a row to the box. The notes also bring a blank row after them, for which the 15
  // rows leave room: two notes put the button on row 14 of a box 17 high.
  const look::Box box = look::openBox(76, 15 + noteRows, "Bienvenue");
  int row = 1;
  look::boxText(box, 2, row++, "·K·A·L·E·I·D·  v.2.0 : rendre, voir et ranger vos scènes", 0x2E);
  ++row;
  const std::pair<const char*, std::string> facts[] = {
      {"Processeur", processorText(frontEnd.files.machine, frontEnd.names)},
      {"Carte", cardText(frontEnd.files.machine, frontEnd.names)},
      {"Paquet", frontEnd.files.folders.package},
      {"Scènes", frontEnd.files.folders.scenes + "  (" + std::to_string(frontEnd.scenes.size()) + " sur la liste)"},
      {"Images", frontEnd.files.folders.pictures},
      {"Textures", frontEnd.files.folders.textures},
      {"Objets", frontEnd.files.folders.objects},
  };
  for (const auto& [label, value] : facts) {
    look::boxText(box, 2, row, label, 0x2E);
    // row moves on only here, after the label has been written, so that label and value share a
    // line.
    look::boxText(box, 14, row++, value);
  }
  ++row;
  for (const std::string& note : frontEnd.notes) look::boxText(box, 2, row++, "» " + note, 0x2E);
  if (noteRows) ++row;
  look::ClickMap clicks;
  look::boxText(box, 2, row, "Appuyez sur une touche...");
  look::drawButton(box, box.width - 16, row, "Continuer", true, clicks, platform::kKeyEnter);
  // Any key or click goes on; the key itself is not used.
  quitOnBreak(frontEnd, look::readInput(clicks).key);
}

}  // namespace frontend
