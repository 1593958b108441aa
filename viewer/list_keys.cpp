/*
 * Turns a key pressed on the list screen into an action. The key is looked up in a table, its
 * handler works on the shared viewer state, and the dispatcher then clamps the cursor and redraws
 * as much as the handler asked for. Moving handlers may therefore leave the cursor out of range.
 * Actions that change the directory, the masks or the sort order build the list again. Choosing
 * slides keeps their numbers running from 1 without gaps, up to the count held in the state.
 */
#include "viewer/list_keys.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>

#include "platform/codepage.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "viewer/list_build.h"
#include "viewer/list_pictures.h"
#include "viewer/list_screen.h"
#include "viewer/path_argument.h"
#include "viewer/setup_handover.h"
#include "viewer/slide_show.h"
#include "viewer/text_box.h"
#include "viewer/viewer_end.h"
#include "viewer/viewer_state.h"

namespace {

// Slide numbers are a signed byte.
constexpr int kHighestSlideNumber = std::numeric_limits<std::int8_t>::max();
constexpr int kLongestTypedPath = 24;

// Changes only a to z; accented letters stay as they are. The result is cut to a char, so callers
// with a raw key code test its range first: 321 would otherwise come out as 65, an 'A'.
char upperCase(int c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }

std::string inCapitals(std::string text) {
  for (char& c : text) c = upperCase(static_cast<unsigned char>(c));
  return text;
}

// Also false for an empty list, so callers may index the entry once this holds.
bool cursorOnFile(const ViewerState& state) {
  return state.cursor >= 0 && state.cursor < state.list.used &&
         isFile(state.list.entries[state.cursor]);
}

// The old cursor and page start belong to the former directory and mean nothing in the new list.
void rebuildFromTop(ViewerState& state) {
  state.cursor = 0;
  state.firstShown = 0;
  buildFileList(state);
}

// ---- moving ----

ListRedraw moveHome(ViewerState& state, int) {
  state.cursor = 0;
  return ListRedraw::cursor;
}
ListRedraw moveEnd(ViewerState& state, int) {
  // An empty list gives -1 here, which the clamp in handleListKey turns into 0.
  state.cursor = state.list.used - 1;
  return ListRedraw::cursor;
}
// At the first entry this gives -1; handleListKey brings it back to 0, as it does for the other
// moves that overshoot.
ListRedraw moveUp(ViewerState& state, int) {
  --state.cursor;
  return ListRedraw::cursor;
}
ListRedraw moveDown(ViewerState& state, int) {
  ++state.cursor;
  return ListRedraw::cursor;
}
ListRedraw movePageUp(ViewerState& state, int) {
  state.cursor -= listLayoutOf(state).pageSize;
  return ListRedraw::cursor;
}
ListRedraw movePageDown(ViewerState& state, int) {
  state.cursor += listLayoutOf(state).pageSize;
  return ListRedraw::cursor;
}

// Left and Right stay within the page shown.
ListRedraw moveColumn(ViewerState& state, int direction) {
  const ListLayout layout = listLayoutOf(state);
  // Entries run down the columns, so the neighbour in the next column is one column height away.
  // With 21 lines, Right goes from entry 5 to 26, while Left would give -16 and is ignored.
  const int target = state.cursor + direction * layout.lines;
  // The last page may be only partly filled, so the end of the list limits it too.
  const int pageEnd = std::min(state.firstShown + layout.pageSize, state.list.used);
  if (target >= state.firstShown && target < pageEnd) state.cursor = target;
  return ListRedraw::cursor;
}
ListRedraw moveLeft(ViewerState& state, int) { return moveColumn(state, -1); }
ListRedraw moveRight(ViewerState& state, int) { return moveColumn(state, 1); }

// ---- choosing and acting on entries ----

ListRedraw enterEntry(ViewerState& state, int) {
  if (state.cursor < 0 || state.cursor >= state.list.used) return ListRedraw::cursor;
  const FileEntry& entry = state.list.entries[state.cursor];
  if (isFile(entry)) {
    showPicturesFromCursor(state);
    // The service is optional and is tested before the call.
    if (state.services.forgetMode) state.services.forgetMode();
    return ListRedraw::whole;
  }
  if (isDrive(entry)) {
    // A drive entry is named like "[C]", so its letter is at index 1. When no directory comes
    // back, the path stays as it was.
    const std::string directory = platform::driveCurrentDirectory(entry.name[1]);
    if (!directory.empty()) state.currentPath = directory;
  } else if (entry.name == "..") {
    state.currentPath = parentPath(state.currentPath);
  } else {
    // The name is joined on directly, so the current path has to end with a separator at all
    // times; deleteEntry relies on this too.
    state.currentPath = withClosingSeparator(state.currentPath + entry.name);
  }
  // `entry` refers into the list that is rebuilt here, so it must not be used after this call.
  rebuildFromTop(state);
  return ListRedraw::whole;
}

// There is no value to return, so endViewer must not come back; the same holds for endOnBreak
// below.
ListRedraw leaveProgram(ViewerState& state, int) { endViewer(state); }

ListRedraw breakProgram(ViewerState& state, int) { endOnBreak(state, kCtrlCSignal); }

ListRedraw spaceOnEntry(ViewerState& state, int) {
  if (cursorOnFile(state)) {
    toggleSlide(state, state.cursor);
    drawListEntry(state, state.cursor);
  }
  // The cursor moves on even from a drive or directory, so repeated Space walks down the list and
  // chooses the files it passes.
  ++state.cursor;
  return ListRedraw::cursor;
}

ListRedraw chooseAll(ViewerState& state, int) {
  chooseAllSlides(state);
  return ListRedraw::whole;
}

ListRedraw slideShowOnce(ViewerState& state, int) {
  runSlideShow(state);
  if (state.services.forgetMode) state.services.forgetMode();
  return ListRedraw::whole;
}

ListRedraw slideShowContinuous(ViewerState& state, int key) {
  // The show clears this flag when it ends, so a later 's' runs only once.
  state.config.list |= kListContinuous;
  return slideShowOnce(state, key);
}

ListRedraw deleteEntry(ViewerState& state, int) {
  if (!cursorOnFile(state)) return ListRedraw::cursor;
  const std::string path = state.currentPath + state.list.entries[state.cursor].name;
  platform::deleteFile(path.c_str());
  // The cursor is not reset here, unlike in rebuildFromTop. If the last entry was deleted,
  // handleListKey clamps the cursor to the new end.
  buildFileList(state);
  return ListRedraw::whole;
}

// ---- boxes ----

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

ListRedraw helpBox(ViewerState&, int) {
  // The height follows the table: 12 lines and 2 frame rows give 14, so a line added to the table
  // enlarges the box.
  TextBox box = openTextBox(64, static_cast<int>(std::size(kHelpLines)) + 2);
  for (const char* line : kHelpLines) writeBoxText(box, line);
  platform::readKey();
  return ListRedraw::whole;
}

// A path without a drive letter in front falls back on the current drive of the platform.
char currentDriveOf(const ViewerState& state) {
  const std::string& path = state.currentPath;
  if (path.size() >= 2 && path[1] == ':') return upperCase(static_cast<unsigned char>(path[0]));
  return platform::currentDriveLetter();
}

ListRedraw driveBox(ViewerState& state, int) {
  TextBox box = openTextBox(40, 4);
  char line[64];
  std::snprintf(line, sizeof line, "L'unité disque en cours est %c\r\n", currentDriveOf(state));
  writeBoxText(box, line);
  writeBoxText(box, "Indiquer la nouvelle unité : ?\r");
  const int key = platform::readKey();
  const char letter = upperCase(key);
  if (key >= 0 && key < 256 && letter >= 'A' && letter <= platform::lastDriveLetter()) {
    const std::string directory = platform::driveCurrentDirectory(letter);
    // A drive that gives no directory leaves the path, the cursor and the list alone.
    if (!directory.empty()) {
      state.currentPath = directory;
      rebuildFromTop(state);
    }
  }
  return ListRedraw::whole;
}

ListRedraw optionBox(ViewerState& state, int) {
  // Both services are needed, one for the text and one for the keys; without either the box does
  // not open.
  if (!state.services.optionText || !state.services.applyOptionKey) return ListRedraw::cursor;
  const OptionBoxState boxState{};
  for (;;) {
    // Drawn again on each round to wipe the previous box, since the number of lines may have
    // changed.
    drawListScreen(state);
    const std::string text = state.services.optionText(state.config, boxState);
    // The last line has no line feed: text with 4 of them has 5 lines and gets a box 7 rows high.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    TextBox box = openTextBox(64, lines + 2);
    writeBoxCp437(box, text);
    const int key = platform::readKey();
    // The service decides when the box closes: it stays open for as long as true comes back.
    if (!state.services.applyOptionKey(state.config, boxState, key)) break;
  }
  return ListRedraw::whole;
}

// The mask at the place is removed: the later ones move up one place.
void removeMask(ViewerConfig& config, int place) {
  // Copying from the front moves each mask before its place is overwritten. With three places a,
  // b, c, removing place 1 leaves a, c and an empty one.
  for (int i = place; i + 1 < kConfigMaskCount; ++i) config.masks[i] = config.masks[i + 1];
  config.masks[kConfigMaskCount - 1].clear();
}

ListRedraw maskEditor(ViewerState& state, int) {
  bool changed = false;
  // The place is not advanced here, because after a removal the same place holds the following
  // mask and has to be offered next. Esc ends the editor but keeps the changes made before it.
  for (int place = 0; place < kConfigMaskCount;) {
    drawListScreen(state);
    TextBox box = openTextBox(52, 5);
    writeBoxText(box, "Entrée (valide), Suppr (supprime), Echap (fin)\r\n");
    char line[64];
    std::snprintf(line, sizeof line, "Masque %i : ", place + 1);
    writeBoxText(box, line);
    writeBoxCp437(box, state.config.masks[place] + "   \r\n");
    const LineInput input = readBoxLine(box, kConfigMaskLength);
    if (input.end == LineInputEnd::escaped) break;
    if (input.end == LineInputEnd::removalAsked) {
      removeMask(state.config, place);
      changed = true;
      continue;
    }
    // Enter on an empty input or a single character keeps the mask that was there.
    if (input.text.size() > 1) {
      state.config.masks[place] = input.text;
      changed = true;
    }
    ++place;
  }
  // Built once after the last mask, so the list behind the box shows the old selection while
  // editing goes on.
  if (changed) buildFileList(state);
  return ListRedraw::whole;
}

constexpr const char* kSortNames[] = {"AUCUN", "par NOM", "par DATE", "par TAILLE"};

// The result is both the value stored in the configuration and the index into kSortNames, so the
// two orders have to agree. -1 stands for a key that is no criterion.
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

ListRedraw sortBox(ViewerState& state, int) {
  TextBox box = openTextBox(46, 9);
  // The stored value is limited because it indexes the names; a 7 would be shown as the last one.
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
    buildFileList(state);
  }
  return ListRedraw::whole;
}

ListRedraw pathBox(ViewerState& state, int) {
  TextBox box = openTextBox(70, 5);
  writeBoxText(box, "Le chemin d'accès en cours est : ");
  writeBoxCp437(box, inCapitals(state.currentPath) + "\r\n");
  writeBoxText(box, "Indiquez le nouveau chemin d'accès :\r\n");
  const LineInput input = readBoxLine(box, kLongestTypedPath);
  // Esc, Del and an empty Enter all leave the path unchanged.
  if (input.end == LineInputEnd::entered && !input.text.empty()) {
    state.currentPath = withClosingSeparator(input.text);
    rebuildFromTop(state);
  }
  return ListRedraw::whole;
}

ListRedraw setupTool(ViewerState& state, int) {
  // The result is not looked at; when control comes back, the list is simply drawn again.
  startSetupTool(state);
  return ListRedraw::whole;
}

struct ListKey {
  int key;
  ListRedraw (*handle)(ViewerState& state, int key);
};

// Keys are compared exactly, so 'S' and 's' can differ. The first match wins, so a key should
// stand here only once.
constexpr ListKey kListKeys[] = {
    {platform::kKeyEnter, enterEntry},       {platform::kKeyEscape, leaveProgram},
    {platform::kKeyCtrlC, breakProgram},     {' ', spaceOnEntry},
    {'*', chooseAll},                        {'S', slideShowContinuous},
    {'s', slideShowOnce},                    {platform::kKeyF1, helpBox},
    {platform::kKeyF2, driveBox},            {platform::kKeyF3, optionBox},
    {platform::kKeyF4, maskEditor},          {platform::kKeyF5, sortBox},
    {platform::kKeyF6, pathBox},             {platform::kKeyF7, setupTool},
    {platform::kKeyDelete, deleteEntry},     {platform::kKeyHome, moveHome},
    {platform::kKeyEnd, moveEnd},            {platform::kKeyUp, moveUp},
    {platform::kKeyDown, moveDown},          {platform::kKeyPageUp, movePageUp},
    {platform::kKeyPageDown, movePageDown},  {platform::kKeyLeft, moveLeft},
    {platform::kKeyRight, moveRight},
};

// Keys that need the list array do nothing without one.
bool needsList(int key) {
  // Other keys, such as those for drive and path, still work without a list, so another directory
  // can be chosen.
  return key == platform::kKeyEnter || key == ' ' || key == '*' || key == 'S' || key == 's';
}

}  // namespace

// Expects a valid index and does not test for a file. With c, a and d numbered 1, 2 and 3,
// clearing c makes a 1 and d 2; choosing c again gives it 3.
void toggleSlide(ViewerState& state, int index) {
  FileEntry& entry = state.list.entries[index];
  if (entry.slideNumber == 0) {
    // The 128th choice is ignored, because a signed byte ends at 127.
    if (state.slidesChosen >= kHighestSlideNumber) return;
    entry.slideNumber = static_cast<std::int8_t>(++state.slidesChosen);
    return;
  }
  const int cleared = entry.slideNumber;
  entry.slideNumber = 0;
  for (int i = 0; i < state.list.used; ++i)
    if (state.list.entries[i].slideNumber > cleared) --state.list.entries[i].slideNumber;
  if (state.slidesChosen > 0) --state.slidesChosen;
}

// Numbers the files in list order and replaces any earlier choice.
void chooseAllSlides(ViewerState& state) {
  int number = 0;
  for (int i = 0; i < state.list.used; ++i) {
    FileEntry& entry = state.list.entries[i];
    if (!isFile(entry)) continue;
    // Files after the 127th get 0: of 130 files the last three stay unchosen, and their old
    // numbers are cleared.
    entry.slideNumber =
        static_cast<std::int8_t>(number < kHighestSlideNumber ? ++number : 0);
  }
  state.slidesChosen = number;
}

void handleListKey(ViewerState& state, int key) {
  const auto found = std::find_if(std::begin(kListKeys), std::end(kListKeys),
                                  [key](const ListKey& entry) { return entry.key == key; });
  if (found == std::end(kListKeys)) return;
  if (!state.list.made && needsList(key)) return;
  const int previous = state.cursor;
  const ListRedraw redraw = found->handle(state, key);
  // The inner maximum keeps the upper bound from falling to -1 when the list is empty, as
  // std::clamp needs bounds in order.
  state.cursor = std::clamp(state.cursor, 0, std::max(0, state.list.used - 1));
  if (redraw == ListRedraw::cursor) {
    showCursorMove(state, previous);
    return;
  }
  // Bring the cursor onto the page before drawing everything.
  showCursorMove(state, state.cursor);
  drawListScreen(state);
}
