/*
 * Runs the dialogs opened by the function keys of the list. Each one opens a text box, reads a key
 * or a line and writes an accepted answer into the viewer state. The boolean results tell the
 * caller whether the list has to be built again, so nothing is rebuilt here. The option box and
 * the mask editor loop, and they redraw the list before each new box.
 */
#include "viewer/list/list_boxes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "viewer/list/list_screen.h"
#include "viewer/list/path_argument.h"
#include "viewer/list/text_box.h"
#include "viewer/viewer_state.h"

namespace viewer {

namespace {

// Changes ASCII letters only. The result is narrowed to a char, so a key code above 255 can turn
// into a letter: 0x141 becomes 'A'. Callers with a raw key therefore check its range as well.
char upperCase(int c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
}

// The last line has no "\n", so the text ends on its own row. The box height follows from the
// number of strings, so each string must stay one row.
constexpr const char* kHelpLines[] = {
    "Curseur haut/bas/droite/gauche -> se déplacer dans la liste\r\n",
    "Entrée -> valider un fichier\r\n",
    "Barre espace -> sélectionner un fichier pour le 'slideshow'\r\n",
    "Suppr -> supprimer le fichier sous le curseur\r\n",
    "S & s -> lancer le 'slideshow' (S = continu)\r\n",
    "* -> sélectionner tous les fichiers\r\n",
    "F2 -> changer l'unité disque active\r\n",
    "F3 -> modifier les options de traitement JPEG\r\n",
    "F4 -> spécifier les masques d'extension\r\n",
    "F5 -> changer le critère de tri de la liste des fichiers\r\n",
    "F6 -> changer le chemin d'accès aux fichiers\r\n",
    "F7 -> appeler le module de configuration des cartes vidéo\r",
};

// A path such as "c:/x" names its drive itself and gives 'C'; a path without a drive prefix falls
// back on the platform's current drive.
char currentDriveOf(const ViewerState& state) {
  const std::string& path = state.currentPath;
  if (path.size() >= 2 && path[1] == ':') return upperCase(static_cast<unsigned char>(path[0]));
  return platform::currentDriveLetter();
}

// The mask at the place is removed: the later ones move up one place.
void removeMask(ViewerConfig& config, int place) {
  // The last place has no successor to copy, so it is cleared after the loop. Used masks stay
  // together at the front, which matters because the list stops at the first empty one.
  for (int i = place; i + 1 < kConfigMaskCount; ++i) config.masks[i] = config.masks[i + 1];
  config.masks[kConfigMaskCount - 1].clear();
}

// Indexed by the stored criterion, so the order must follow the values of SortCriterion.
constexpr const char* kSortNames[] = {"AUCUN", "par NOM", "par DATE", "par TAILLE"};

// Returns the SortCriterion value, or -1 for another key. The box offers size before date, but
// date is 2 and size is 3.
int sortCriterionOfKey(int key) {
  switch (upperCase(key)) {
    case 'A':
      return 0;
    case 'N':
      return 1;
    case 'D':
      return 2;
    case 'T':
      return 3;
    default:
      return -1;
  }
}

}  // namespace


void showHelpBox() {
  TextBox box = openTextBox(64, static_cast<int>(std::size(kHelpLines)) + 2);
  for (const char* line : kHelpLines) writeBoxText(box, line);
  platform::readKey();
}

bool askDrive(ViewerState& state) {
  TextBox box = openTextBox(40, 4);
  char line[64];
  std::snprintf(line, sizeof line, "L'unité disque en cours est %c\r\n", currentDriveOf(state));
  writeBoxText(box, line);
  writeBoxText(box, "Indiquer la nouvelle unité : ?\r");
  const int key = platform::readKey();
  const char letter = upperCase(key);
  // The range check keeps special keys, whose low byte may look like a letter, from choosing a
  // drive.
  if (key >= 0 && key < 256 && letter >= 'A' && letter <= platform::lastDriveLetter()) {
    const std::string directory = platform::driveCurrentDirectory(letter);
    // An empty answer leaves the current path as it was.
    if (!directory.empty()) {
      state.currentPath = directory;
      return true;
    }
  }
  return false;
}

void runOptionBox(ViewerState& state) {
  // Both services are needed: one gives the text, the other applies the key. Without either of
  // them no box appears.
  if (!state.services.optionText || !state.services.applyOptionKey) return;
  const OptionBoxState boxState{};
  for (;;) {
    // The text may change its length after a key, so the list is drawn again before the box is
    // opened in its new size.
    drawListScreen(state);
    const std::string text = state.services.optionText(state.config, boxState);
    // The last line has no newline to count, hence the 1. "Options\r\nA" has one newline, so it
    // counts two lines and gets a box of four rows.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    TextBox box = openTextBox(64, lines + 2);
    writeBoxCp437(box, text);
    const int key = platform::readKey();
    if (!state.services.applyOptionKey(state.config, boxState, key)) break;
  }
}

bool editMasks(ViewerState& state) {
  bool changed = false;
  // The loop header does not step on, because a removal has to stay at the same place.
  for (int place = 0; place < kConfigMaskCount;) {
    drawListScreen(state);
    TextBox box = openTextBox(52, 5);
    writeBoxText(box, "Entrée (valide), Suppr (supprime), Echap (fin)\r\n");
    char line[64];
    std::snprintf(line, sizeof line, "Masque %i : ", place + 1);
    writeBoxText(box, line);
    writeBoxCp437(box, state.config.masks[place] + "   \r\n");
    const LineInput input = readBoxLine(box, kConfigMaskLength);
    // Escape ends the editing but keeps the changes made to earlier masks, and the result still
    // reports them.
    if (input.end == LineInputEnd::escaped) break;
    if (input.end == LineInputEnd::removalAsked) {
      removeMask(state.config, place);
      changed = true;
      // The next mask has moved into this place, so the same number is asked again.
      continue;
    }
    // Enter on an empty or one-character input keeps the mask and goes on to the next one.
    if (input.text.size() > 1) {
      state.config.masks[place] = input.text;
      changed = true;
    }
    ++place;
  }
  return changed;
}

bool askSortCriterion(ViewerState& state) {
  TextBox box = openTextBox(46, 9);
  // Keeps a stored value outside 0 to 3 from reading past the names.
  const int current = std::clamp<int>(state.config.sortCriterion, 0, 3);
  writeBoxText(box, std::string("Le critère de tri actuel est ") + kSortNames[current]);
  writeBoxText(box, "\r\nIndiquer le nouveau critère de tri :\r\n");
  writeBoxText(box, "A -> Aucun\r\n");
  writeBoxText(box, "N -> par Nom\r\n");
  writeBoxText(box, "T -> par Taille\r\n");
  writeBoxText(box, "D -> par Date\r");
  const int key = platform::readKey();
  const int criterion = key >= 0 && key < 256 ? sortCriterionOfKey(key) : -1;
  if (criterion >= 0) {
    state.config.sortCriterion = static_cast<std::int16_t>(criterion);
    return true;
  }
  return false;
}

bool askPath(ViewerState& state) {
  TextBox box = openTextBox(70, 5);
  writeBoxText(box, "Le chemin d'accès en cours est : ");
  // As it stands: on this system a path in capitals names another folder.
  writeBoxText(box, state.currentPath + "\r\n");
  writeBoxText(box, "Indiquez le nouveau chemin d'accès :\r\n");
  const LineInput input = readBoxLine(box, kLongestTypedPath);
  if (input.end != LineInputEnd::entered || input.text.empty()) return false;
  std::string path = input.text;
  // The directory comes with its closing separator, so the typed part can be joined directly:
  // "sub" below "/home/" gives "/home/sub".
  if (path[0] != kPathSeparator)
    path = platform::driveCurrentDirectory(platform::currentDriveLetter()) + path;
  // Other code appends entry names straight to the current path, so it has to end with a
  // separator.
  state.currentPath = withClosingSeparator(path);
  return true;
}

}  // namespace viewer
