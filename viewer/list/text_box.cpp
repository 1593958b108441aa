/*
 * Draws a framed box with a shadow in the middle of the text screen, writes text into it at a
 * moving place and reads a line of keys with echo. A box has to be opened first, because writing
 * and reading work from the position and size stored in it. Text and echo both go through one
 * clipping function, so the writing place may run past the frame without damaging it. The screen
 * under the box is not saved, so the caller has to redraw it.
 */
#include "viewer/list/text_box.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"

namespace viewer {

namespace {

constexpr unsigned char kFrameAttribute = 0x2A;  // light green on green
constexpr unsigned char kTextAttribute = 0x2F;   // white on green
constexpr unsigned char kShadowAttribute = 0x08;

// The fill comes first because the frame is drawn over its outer cells.
void drawFrame(const TextBox& box) {
  const int right = box.left + box.width - 1;
  const int bottom = box.top + box.height - 1;
  platform::fillRectangle(box.left, box.top, right, bottom, ' ', kTextAttribute);
  platform::drawDoubleFrame(box.left, box.top, right, bottom, kFrameAttribute);
}

// The shadow keeps the characters under it and greys them.
void drawShadow(const TextBox& box) {
  // These lie one past the box, unlike the edges in drawFrame: left 10 and width 60 give column
  // 70.
  const int right = box.left + box.width;
  const int bottom = box.top + box.height;
  for (int row = box.top + 1; row <= bottom; ++row)
    platform::putCell(right, row, platform::cellAt(right, row).character, kShadowAttribute);
  for (int column = box.left + 1; column <= right; ++column)
    platform::putCell(column, bottom, platform::cellAt(column, bottom).character,
                      kShadowAttribute);
}

int innerWidth(const TextBox& box) { return box.width - 2; }
int innerHeight(const TextBox& box) { return box.height - 2; }

void putInside(const TextBox& box, int column, int row, unsigned char character,
               unsigned char attribute) {
  if (column < 0 || column >= innerWidth(box) || row < 0 || row >= innerHeight(box)) return;
  platform::putCell(box.left + 1 + column, box.top + 1 + row, character, attribute);
}

}  // namespace

TextBox openTextBox(int width, int height) {
  TextBox box;
  // Three cells leave one inside the frame, and one less than the screen leaves a column and a row
  // for the shadow.
  box.width = std::clamp(width, 3, platform::kTextColumns - 1);
  box.height = std::clamp(height, 3, platform::textRows() - 1);
  box.left = (platform::kTextColumns - box.width) / 2;
  box.top = (platform::textRows() - box.height) / 2;
  drawFrame(box);
  drawShadow(box);
  return box;
}

void writeBoxCp437(TextBox& box, std::string_view cp437, unsigned char attribute) {
  for (char c : cp437) {
    if (c == '\r') {
      box.column = 0;
    } else if (c == '\n') {
      ++box.row;
    } else {
      putInside(box, box.column, box.row, static_cast<unsigned char>(c), attribute);
      // The place moves on even when the cell was clipped, so long text does not wrap.
      ++box.column;
    }
  }
}

void writeBoxText(TextBox& box, std::string_view utf8) {
  writeBoxCp437(box, platform::utf8ToCp437(utf8), kTextAttribute);
}

LineInput readBoxLine(TextBox& box, int limit) {
  LineInput input;
  const int startColumn = box.column;
  auto echo = [&] {
    // One cell more than the limit is drawn, so blanks replace whatever Backspace removed.
    for (int i = 0; i <= limit; ++i) {
      const unsigned char c = i < static_cast<int>(input.text.size())
                                  ? static_cast<unsigned char>(input.text[i])
                                  : ' ';
      putInside(box, startColumn + i, box.row, c, kTextAttribute);
    }
    box.column = startColumn + static_cast<int>(input.text.size());
  };
  for (;;) {
    const int key = platform::readKey();
    if (key == platform::kKeyEnter) {
      input.end = LineInputEnd::entered;
      return input;
    }
    if (key == platform::kKeyEscape || key == platform::kKeyCtrlC) {
      input.text.clear();
      input.end = LineInputEnd::escaped;
      return input;
    }
    // Unlike Esc, this keeps the text typed so far.
    if (key == platform::kKeyDelete) {
      input.end = LineInputEnd::removalAsked;
      return input;
    }
    if (key == platform::kKeyBackspace) {
      if (!input.text.empty()) input.text.pop_back();
    } else if (key >= ' ' && key < 256) {
      // With a limit of 3, "abc" followed by d becomes "abd". A limit of 0 takes no characters.
      if (static_cast<int>(input.text.size()) >= limit && !input.text.empty())
        input.text.back() = static_cast<char>(key);
      else if (limit > 0)
        input.text += static_cast<char>(key);
    }
    echo();
  }
}

}  // namespace viewer
