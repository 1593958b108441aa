/*
 * Draws modal boxes straight into the text screen's cells and runs the key loops inside them.
 * openBox paints a box and hands back its place, which boxText and drawButton use to turn inside
 * coordinates into screen cells. askBox joins these with a ClickMap, so a click and a typed key
 * reach one loop. Nothing here saves the cells a box covers, so the caller redraws the screen
 * afterwards.
 */
#include "frontend/look/box.h"

#include <algorithm>
#include <cctype>

#include "platform/codepage.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"

namespace frontend {

namespace look {

namespace {

// Gives the first letter or digit in lower case, or 0 when the label has none; askBox compares
// only keys above 0x20, so 0 never matches.
int letterOf(const char* label) {
  const std::string cp437 = platform::utf8ToCp437(label);
  for (char c : cp437)
    if (std::isalnum(static_cast<unsigned char>(c))) return std::tolower(static_cast<unsigned char>(c));
  return 0;
}

}  // namespace

Box openBox(int width, int height, std::string_view title) {
  Box box;
  // Both upper limits leave one cell for the shadow: on 80 columns the widest box is 79, with left
  // 0, right 78 and the shadow in column 79.
  box.width = std::clamp(width, 4, platform::kTextColumns - 1);
  box.height = std::clamp(height, 3, platform::textRows() - 1);
  box.left = (platform::kTextColumns - box.width) / 2;
  box.top = (platform::textRows() - box.height) / 2;
  const int right = box.left + box.width - 1, bottom = box.top + box.height - 1;
  platform::fillRectangle(box.left, box.top, right, bottom, ' ', kBoxText);
  platform::drawDoubleFrame(box.left, box.top, right, bottom, kBoxFrame);
  if (!title.empty()) {
    const std::string shown = " " + std::string(title) + " ";
    putText(box.left + (box.width - textWidth(shown)) / 2, box.top, shown, kBoxFrame);
  }
  // The shadow keeps the characters under it and greys them.
  for (int row = box.top + 1; row <= bottom + 1; ++row)
    platform::putCell(right + 1, row, platform::cellAt(right + 1, row).character, kShadow);
  for (int column = box.left + 1; column <= right + 1; ++column)
    platform::putCell(column, bottom + 1, platform::cellAt(column, bottom + 1).character, kShadow);
  return box;
}

int boxText(const Box& box, int column, int row, std::string_view utf8, unsigned char attribute, int width) {
  // Cells left between the column and the right frame. Text outside the inner rows, or with no
  // room, draws nothing and returns 0.
  const int room = box.width - 2 - column;
  if (row < 0 || row >= box.height - 2 || room <= 0) return 0;
  std::string cp437 = platform::utf8ToCp437(utf8);
  const int shown = std::min(width < 0 ? static_cast<int>(cp437.size()) : width, room);
  return putCp437(box.left + 1 + column, box.top + 1 + row, cp437, attribute, shown);
}

int drawButton(const Box& box, int column, int row, std::string_view label, bool chosen, ClickMap& clicks, int key) {
  const std::string text = "[ " + std::string(label) + " ]";
  const int width = boxText(box, column, row, text, chosen ? kBoxChosen : kBoxField);
  const int left = box.left + 1 + column, top = box.top + 1 + row;
  // The area covers just the cells drawn. A button with no room has width 0, so its right edge
  // lies before its left one and no click can match.
  clicks.add(left, top, left + width - 1, top, key);
  return width;
}

bool editLine(int column, int row, int width, std::string& text, int limit, bool digits) {
  std::string typed = text;
  platform::showCursor();
  for (;;) {
    // Shows the end of a long text and keeps one cell for the cursor: with width 10 and 12
    // characters, start is 3, nine characters show and the cursor stands in the tenth cell.
    const int start = std::max(0, static_cast<int>(typed.size()) - (width - 1));
    putCp437(column, row, typed.substr(static_cast<std::size_t>(start)), kBoxChosen, width);
    platform::setCursorPosition(column + static_cast<int>(typed.size()) - start, row);
    const int key = platform::readKey();
    if (key == platform::kKeyEnter) {
      text = typed;
      break;
    }
    // The edits live in typed alone, so leaving here only has to repaint the untouched text.
    if (key == platform::kKeyEscape || key == platform::kKeyCtrlC) {
      putCp437(column, row, text, kBoxField, width);
      platform::hideCursor();
      return false;
    }
    if (key == platform::kKeyBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (key >= 0x20 && key < 0x100 && static_cast<int>(typed.size()) < limit) {
      if (!digits || std::isdigit(key)) typed += static_cast<char>(key);
    }
  }
  putCp437(column, row, text, kBoxField, width);
  platform::hideCursor();
  return true;
}

int askBox(std::string_view title, const std::vector<std::string>& lines, const std::vector<Choice>& choices,
           int escapeKey, int chosen) {
  // The title needs its two added blanks and the corners; a line needs the frame and a blank on
  // each side; a button needs four cells of brackets and blanks plus a gap.
  int widest = textWidth(title) + 6;
  for (const std::string& line : lines) widest = std::max(widest, textWidth(line) + 4);
  int buttons = 0;
  for (const Choice& choice : choices) buttons += textWidth(choice.label) + 5;
  widest = std::max(widest, buttons + 3);
  const Box box = openBox(widest, static_cast<int>(lines.size()) + 5, title);
  for (std::size_t index = 0; index < lines.size(); ++index) boxText(box, 1, static_cast<int>(index) + 1, lines[index]);
  // At least one choice is required: this clamp, the modulo steps below and Enter all rely on it.
  chosen = std::clamp(chosen, 0, static_cast<int>(choices.size()) - 1);
  for (;;) {
    // A new map for each pass, since every redraw adds the button areas again.
    ClickMap clicks;
    // The sum counts a gap after the last button, and the + 1 takes it off: sum 16 in a box 30
    // wide gives (28 - 16 + 1) / 2 = 6.
    int column = (box.width - 2 - buttons + 1) / 2;
    for (std::size_t index = 0; index < choices.size(); ++index)
      column += drawButton(box, column, static_cast<int>(lines.size()) + 2, choices[index].label,
                           static_cast<int>(index) == chosen, clicks, choices[index].key) + 1;
    const Input input = readInput(clicks);
    if (input.key == platform::kKeyCtrlC) return platform::kKeyCtrlC;
    if (input.key == platform::kKeyEscape) return escapeKey;
    if (input.key == platform::kKeyEnter) return choices[chosen].key;
    // Adding the size less one keeps the sum from going negative: of three choices, 0 moves to 2.
    if (input.key == platform::kKeyLeft) chosen = (chosen + static_cast<int>(choices.size()) - 1) % static_cast<int>(choices.size());
    if (input.key == platform::kKeyRight || input.key == '\t') chosen = (chosen + 1) % static_cast<int>(choices.size());
    for (const Choice& choice : choices) {
      if (input.key == choice.key && input.column >= 0) return choice.key;  // clicked
      // When two labels share a letter, the earlier choice answers.
      if (input.key < 0x100 && input.key > 0x20 && std::tolower(input.key) == letterOf(choice.label)) return choice.key;
    }
  }
}

}  // namespace look

}  // namespace frontend
