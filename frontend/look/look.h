#pragma once
// The front end's look, that of the package's other programs: the 80 x 25 colour text screen,
// a title bar white on red, lists on blue, framed boxes in light green on green with a shadow,
// and a bar of keys at the bottom. Texts are given in UTF-8 and shown in code page 437.
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

namespace look {

constexpr unsigned char kTitle = 0x4F;        // white on red
constexpr unsigned char kBackground = 0x17;   // light grey on blue
constexpr unsigned char kName = 0x1E;         // yellow on blue
constexpr unsigned char kCursor = 0x4F;       // white on red
constexpr unsigned char kFrame = 0x1F;        // white on blue
constexpr unsigned char kDim = 0x13;          // cyan on blue
constexpr unsigned char kBoxFrame = 0x2A;     // light green on green
constexpr unsigned char kBoxText = 0x2F;      // white on green
constexpr unsigned char kBoxField = 0x1F;     // white on blue: a value that can change
constexpr unsigned char kBoxChosen = 0x4F;    // white on red: the field or button chosen
constexpr unsigned char kShadow = 0x08;
constexpr unsigned char kKeyBar = 0x30;       // black on cyan
constexpr unsigned char kKeyName = 0x34;      // red on cyan
constexpr unsigned char kMessage = 0x1E;

// Writes the text from (column, row), cut at `width` cells and filled with blanks up to it
// (width -1: the text as long as it is). Returns the cells written.
int putText(int column, int row, std::string_view utf8, unsigned char attribute, int width = -1);
int putCp437(int column, int row, std::string_view cp437, unsigned char attribute, int width = -1);
// Cells a UTF-8 text takes on the screen.
int textWidth(std::string_view utf8);

// The screens' places where a mouse click stands for a key.
struct ClickArea {
  int left, top, right, bottom;  // inclusive cells
  int key;
};

class ClickMap {
 public:
  void clear() { areas.clear(); }
  void add(int left, int top, int right, int bottom, int key) { areas.push_back({left, top, right, bottom, key}); }
  int keyAt(int column, int row) const;  // 0 when nothing is there
 private:
  std::vector<ClickArea> areas;
};

// A key, or a mouse click turned into the key of the place clicked; a click elsewhere comes
// back as platform::kKeyMouseClick with its cell.
struct Input {
  int key = 0;
  int column = -1, row = -1;
};
Input readInput(const ClickMap& clicks);

// The title bar on the top row: the program's name in the middle, `right` at its end.
void drawTitleBar(std::string_view left, std::string_view right);

struct KeyLabel {
  const char* name;   // "F1", "Entrée"
  const char* label;  // "Aide"
  int key;
};
// The bar of keys on the bottom row; each label can be clicked.
void drawKeyBar(const std::vector<KeyLabel>& keys, ClickMap& clicks, int row = -1);

}  // namespace look

}  // namespace frontend
