/*
 * Paints the whole editor screen from a SetupState, which it reads but never changes. drawEditor
 * clears the screen, writes the title and the help line, then hands each frame from editorLayout
 * to the painter of that window. A painter draws its frame first, works out from the cursor which
 * line to show first, and picks one attribute per entry, with the cursor's colour winning over any
 * other mark. No scroll position is stored, so each drawing depends on the state alone.
 */
#include "videosetup/setup_screens.h"

#include <algorithm>

#include "platform/textscreen.h"

namespace videosetup {

namespace {

constexpr char kTitle[] =
    "CONFIGURATION (F1 = aide)                                     V U E L I X  3 8 6";
// Indexed by windowNumber, so the order must follow the values of SetupWindow. The trailing blanks
// count when drawHelpLine centres the text.
constexpr const char* kHelpLines[] = {
    "Entrée, Echap                       ",  // cards
    "Espace, Inser, Suppr, Echap, Entrée",   // modes of the card
    "Espace, Suppr, V, Echap            ",   // selected modes
};
// Indexed by colour class. Each label is three characters wide, which modeCellText needs to fill a
// cell exactly.
constexpr const char* kClassLabels[kColourClassCount] = {" 16", "256", "32k", "64k", "16M"};
constexpr char kCardModesHeader[] = "  X  , Y   ,  Mode , #       X   ,  Y  ,  Mode , #  ";
constexpr char kSelectedHeader[] = " Carte vidéo,      X,    Y,    AX,    BX,  Rés.";
// The format in modeCellText gives 19 characters and the class label 3, together 22. Change the
// three together, or the second cell of a line no longer meets the first.
constexpr int kModeCellWidth = 22;
constexpr int kModesPerLine = 2;

int windowNumber(SetupWindow window) { return static_cast<int>(window); }

unsigned char frameAttribute(const SetupState& state, SetupWindow window) {
  return state.active == window ? kActiveFrame : kInactiveFrame;
}

// The rows between the two borders: a frame from row 2 to row 13 has 10.
int interiorRows(const TextRectangle& frame) { return frame.bottom - frame.top - 1; }

// The first line shown so that the cursor's line stays inside `visible` lines.
int firstShownLine(int cursorLine, int visible) {
  return visible <= 0 ? cursorLine : std::max(0, cursorLine - visible + 1);
}

void drawCards(const SetupState& state, const TextRectangle& frame) {
  drawFramedWindow(frame, "Cartes vidéo", frameAttribute(state, SetupWindow::Cards), kPlainText);
  const bool active = state.active == SetupWindow::Cards;
  const int visible = interiorRows(frame);
  const int first = firstShownLine(state.currentCard, visible);
  for (int card = first; card < kCardCount && card - first < visible; ++card) {
    unsigned char attribute = kPlainText;
    // The current card keeps the cursor colour even when it has selected modes; the mark of the
    // other cards turns darker while another window is active.
    if (card == state.currentCard)
      attribute = kCursorText;
    else if (cardHasSelectedModes(state.selected, state.table, card))
      attribute = active ? kMarkedText : kMarkedInactiveText;
    putText(frame.left + 1, frame.top + 1 + card - first, formatText(" %20s", kCardNames[card]),
            attribute, frame.right - 1);
  }
}

std::string modeCellText(const ModeEntry& mode) {
  // The class indexes kClassLabels, so a value outside it is brought to the nearest end: 7 would
  // read as 4, "16M".
  const int colourClass = std::clamp<int>(mode.colourClass, 0, kColourClassCount - 1);
  return formatText(" %4i %4i %6i  ", mode.width, mode.height, mode.ax) + kClassLabels[colourClass];
}

void drawCardModes(const SetupState& state, const TextRectangle& frame) {
  const std::string title = formatText("Modes vidéo pour %13s", kCardNames[state.currentCard]);
  drawFramedWindow(frame, title, frameAttribute(state, SetupWindow::CardModes), kPlainText);
  const int left = frame.left + 1;
  putText(left, frame.top + 1, kCardModesHeader, kPlainText, frame.right - 1);
  // modeCursor counts positions in this list, not indexes of the mode table; state.table is
  // reached through modes[position].
  const std::vector<int> modes = cardModeIndexes(state, state.currentCard);
  // One interior row goes to the column header, which is why the entries start at frame.top + 2.
  const int visible = interiorRows(frame) - 1;
  const int first = firstShownLine(state.modeCursor / kModesPerLine, visible);
  for (int position = first * kModesPerLine; position < static_cast<int>(modes.size()); ++position) {
    const int line = position / kModesPerLine - first;
    if (line >= visible) break;
    const int index = modes[position];
    unsigned char attribute = kPlainText;
    if (position == state.modeCursor)
      attribute = kCursorText;
    else if (findSelectedSlot(state.selected, index) >= 0)
      attribute = kMarkedText;
    putText(left + (position % kModesPerLine) * kModeCellWidth, frame.top + 2 + line,
            modeCellText(state.table[index]), attribute, frame.right - 1);
  }
}

std::string selectedLineText(const ModeEntry& mode) {
  const int colourClass = std::clamp<int>(mode.colourClass, 0, kColourClassCount - 1);
  // Card and class both index name tables, so both are clamped before use.
  const int card = std::clamp<int>(mode.card, 0, kCardCount - 1);
  return formatText(" %14s   %4i  %4i %5i %5i  %8s", kCardNames[card], mode.width, mode.height,
                    mode.ax, mode.bx, kColourClassNames[colourClass]);
}

void drawSelected(const SetupState& state, const TextRectangle& frame) {
  drawFramedWindow(frame, "Modes vidéo sélectionnés", frameAttribute(state, SetupWindow::Selected),
                   kPlainText);
  const int left = frame.left + 1;
  putText(left, frame.top + 1, kSelectedHeader, kPlainText, frame.right - 1);
  const int count = selectedCount(state.selected);
  const int visible = interiorRows(frame) - 1;
  const int first = firstShownLine(state.selectedCursor, visible);
  for (int slot = first; slot < count && slot - first < visible; ++slot) {
    // The slots below selectedCount are not negative, but they must also lie inside state.table,
    // since the index is used here as it stands.
    const ModeEntry& mode = state.table[state.selected.slots[slot]];
    unsigned char attribute = kPlainText;
    // The cursor hides the locked colour. The lock is matched by height alone, so listed modes of
    // that height show it whatever their card or class.
    if (slot == state.selectedCursor)
      attribute = kCursorText;
    else if (mode.height == state.config.lockedHeight)
      attribute = kLockedText;
    putText(left, frame.top + 2 + slot - first, selectedLineText(mode), attribute, frame.right - 1);
  }
}

void drawHelpLine(const SetupState& state) {
  const char* help = kHelpLines[windowNumber(state.active)];
  // Half the length is rounded down: 35 characters start at 40 - 1 - 17 = 22, and 36 at 40 - 1 -
  // 18 = 21.
  const int start = platform::kTextColumns / 2 - 1 - screenLength(help) / 2;
  putText(start, 1, help, kHelpLineAttribute, platform::kTextColumns - 1);
}

}  // namespace

// The cards take columns 0 to 23 over the full list, one row per card, so that window has no need
// to scroll. The other two share the columns from 24 on, one above the other without overlap.
EditorLayout editorLayout() {
  constexpr int kLastColumn = platform::kTextColumns - 1;
  constexpr int kLastRow = platform::kTextRows - 1;
  constexpr int kWindowsTop = 2;
  constexpr int kModesBottom = 13;
  return EditorLayout{
      TextRectangle{0, kWindowsTop, 23, kWindowsTop + kCardCount + 1},
      TextRectangle{24, kWindowsTop, kLastColumn, kModesBottom},
      TextRectangle{24, kModesBottom + 1, kLastColumn, kLastRow},
  };
}

void drawEditor(const SetupState& state) {
  // Has to come first, as it wipes everything, including the area below the cards window that no
  // painter touches.
  platform::fillRectangle(0, 0, platform::kTextColumns - 1, platform::kTextRows - 1, ' ', 0x07);
  putText(0, 0, kTitle, kTitleAttribute, platform::kTextColumns - 1);
  drawHelpLine(state);
  const EditorLayout layout = editorLayout();
  drawCards(state, layout.cards);
  drawCardModes(state, layout.cardModes);
  drawSelected(state, layout.selected);
}

}  // namespace videosetup
