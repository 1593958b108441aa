#pragma once
// Framed boxes over a screen, their buttons, a line of typed text, and the box that asks a
// question and answers with the button chosen.
#include <string>
#include <string_view>
#include <vector>

#include "frontend/look/look.h"

namespace frontend {

namespace look {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;  // the frame's cells
};

// A box of width x height cells centred on the screen, a double-line frame with the title in
// its top line, and its shadow.
Box openBox(int width, int height, std::string_view title);
// Text inside the box, (column, row) counted from the cell inside the frame's corner.
int boxText(const Box& box, int column, int row, std::string_view utf8, unsigned char attribute = kBoxText,
            int width = -1);

// "[ label ]" inside the box; the click area gives `key`. Returns its width.
int drawButton(const Box& box, int column, int row, std::string_view label, bool chosen, ClickMap& clicks, int key);

// Reads a line into `text` (code page 437) at (column, row) of the screen in a field of `width`
// cells: at most `limit` characters; Backspace removes the last one. `digits` takes digits
// only. True on Enter, false on Esc (text as it was).
bool editLine(int column, int row, int width, std::string& text, int limit, bool digits = false);

struct Choice {
  const char* label;  // UTF-8
  int key;            // given back when chosen; a letter key chooses it too (its first letter)
};
// A box with the lines and a row of buttons; Left/Right or Tab move, Enter or a click takes the
// button, a button's letter takes it at once, Esc gives `escapeKey` and Ctrl-C its own key.
// Returns the key chosen.
int askBox(std::string_view title, const std::vector<std::string>& lines, const std::vector<Choice>& choices,
           int escapeKey, int chosen = 0);

}  // namespace look

}  // namespace frontend
