/*
 * Paints text in cells and turns mouse clicks into keys. Every text ends in putCp437, where one
 * byte is one cell; putText and textWidth convert from UTF-8 first, so positions agree with what
 * is drawn. The bars and buttons record their cells in a ClickMap, which readInput consults when a
 * click arrives.
 */
#include "frontend/look/look.h"

#include "platform/codepage.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/terminal/terminal_mouse.h"
#include "platform/textscreen.h"

namespace frontend {

namespace look {

int putCp437(int column, int row, std::string_view cp437, unsigned char attribute, int width) {
  // A negative width takes the text's own length; a larger width pads with blanks in the same
  // attribute, which also wipes what stood there.
  const int count = width < 0 ? static_cast<int>(cp437.size()) : width;
  for (int index = 0; index < count; ++index) {
    const unsigned char character =
        index < static_cast<int>(cp437.size()) ? static_cast<unsigned char>(cp437[index]) : ' ';
    platform::putCell(column + index, row, character, attribute);
  }
  return count;
}

int putText(int column, int row, std::string_view utf8, unsigned char attribute, int width) {
  return putCp437(column, row, platform::utf8ToCp437(utf8), attribute, width);
}

// Counts after conversion, because an accented letter takes several bytes in UTF-8 but one cell.
int textWidth(std::string_view utf8) { return static_cast<int>(platform::utf8ToCp437(utf8).size()); }

int ClickMap::keyAt(int column, int row) const {
  // The area added last lies on top.
  for (auto area = areas.rbegin(); area != areas.rend(); ++area)
    if (column >= area->left && column <= area->right && row >= area->top && row <= area->bottom) return area->key;
  return 0;
}

Input readInput(const ClickMap& clicks) {
  Input input;
  input.key = platform::readKey();
  if (input.key == platform::kKeyMouseClick) {
    const platform::MouseClick click = platform::lastMouseClick();
    // The cell is kept even when the click becomes a key; askBox tells a click from typing by
    // column >= 0.
    input.column = click.column;
    input.row = click.row;
    if (const int key = clicks.keyAt(click.column, click.row)) input.key = key;
  }
  return input;
}

void drawTitleBar(std::string_view left, std::string_view right) {
  // The blank row goes first, since the three texts are written over it.
  putText(0, 0, "", kTitle, platform::kTextColumns);
  putText(1, 0, left, kTitle);
  const std::string_view name = "-=≡ K·A·L·E·I·D  v.2.0 ≡=-";
  putText((platform::kTextColumns - textWidth(name)) / 2, 0, name, kTitle);
  putText(platform::kTextColumns - 1 - textWidth(right), 0, right, kTitle);
}

void drawKeyBar(const std::vector<KeyLabel>& keys, ClickMap& clicks, int row) {
  if (row < 0) row = platform::textRows() - 1;
  putText(0, row, "", kKeyBar, platform::kTextColumns);
  int column = 1;
  for (const KeyLabel& key : keys) {
    const int start = column;
    column += putText(column, row, key.name, kKeyName);
    column += putText(column, row, " ", kKeyBar);
    column += putText(column, row, key.label, kKeyBar);
    // The right edge is inclusive: "F1" with "Aide" from column 1 fills columns 1 to 7, and the
    // next key starts at 9.
    clicks.add(start, row, column - 1, row, key.key);
    column += 1;
    if (column >= platform::kTextColumns) break;
  }
}

}  // namespace look

}  // namespace frontend
