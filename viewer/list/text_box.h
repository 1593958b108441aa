#pragma once
// The list's boxes: a framed box centred on the 80 x 25 screen (double lines in light green on
// green, a grey shadow right and below) with white text written inside it like a teletype, and
// the line input of the F6 and mask boxes.
#include <string>
#include <string_view>

namespace viewer {

struct TextBox {
  int left = 0, top = 0, width = 0, height = 0;
  int column = 0, row = 0;  // the writing place inside the frame
};

TextBox openTextBox(int width, int height);
// "\r" goes back to the start of the line, "\n" down one line; text past the frame is dropped.
void writeBoxText(TextBox& box, std::string_view utf8);
void writeBoxCp437(TextBox& box, std::string_view cp437, unsigned char attribute = 0x2F);

enum class LineInputEnd { entered, escaped, removalAsked };

struct LineInput {
  std::string text;  // code page 437
  LineInputEnd end = LineInputEnd::entered;
};

// Takes keys until Enter, Esc or Del, echoing them in the box; at most `limit` characters (a key
// at the limit overwrites the last one); Backspace removes the last one. Esc (or Ctrl-C) gives
// no text.
LineInput readBoxLine(TextBox& box, int limit);

}  // namespace viewer
