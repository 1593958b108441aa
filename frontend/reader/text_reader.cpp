/*
 * Turns a file into code page 437 lines and scrolls them in a box. loadTextLines does the
 * conversion and splitting once; showTextFile then redraws the visible window from those lines
 * after each key, with first as the only scrolling state.
 */
#include "frontend/reader/text_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "frontend/look/box.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/textscreen.h"

namespace frontend {

namespace {

constexpr std::size_t kLargestText = 4u << 20;

}  // namespace

bool loadTextLines(const std::string& path, std::vector<std::string>& lines) {
  // This trial opening tells an unreadable file from an empty one: the first returns false and
  // leaves lines alone, the second returns true with no lines.
  if (!std::ifstream(path, std::ios::binary)) return false;
  std::string text = platform::readFileStart(path, kLargestText);
  // A UTF-8 text is shown in code page 437; plain ASCII is the same in both.
  if (platform::isUtf8Text(text)) text = platform::utf8ToCp437(text);
  lines.clear();
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c == '\t') {
      // Fills up to the next multiple of 8: after 3 characters come 5 blanks, after 8 come 8. The
      // count fits the screen because the text is already one byte per cell.
      line.append(8 - line.size() % 8, ' ');
    } else if (c != '\r') {
      line += c;
    }
  }
  // A last line without a newline still counts, while a final newline adds no empty line.
  if (!line.empty()) lines.push_back(line);
  return true;
}

int showTextFile(const std::string& path, const std::string& titleUtf8) {
  std::vector<std::string> lines;
  if (!loadTextLines(path, lines)) lines = {platform::utf8ToCp437("Fichier illisible : " + path)};
  platform::setDisplayMode(platform::kTextMode);
  platform::hideCursor();
  platform::fillRectangle(0, 0, platform::kTextColumns - 1, platform::textRows() - 1, ' ', look::kBackground);
  look::drawTitleBar("Échap = Fermer", "Lecture");
  const look::Box box = look::openBox(78, platform::textRows() - 2, titleUtf8);
  // Of the height, two rows go to the frame, one to the status line and one stays blank above it.
  const int shown = box.height - 4, width = box.width - 4;
  const int count = static_cast<int>(lines.size());
  int first = 0;
  for (;;) {
    // Rows past the end are written as blanks, or lines from the previous position would remain.
    for (int row = 0; row < shown; ++row) {
      const int index = first + row;
      look::putCp437(box.left + 2, box.top + 1 + row, index < count ? lines[index] : std::string(), look::kBoxText,
                     width);
    }
    char where[96];
    std::snprintf(where, sizeof where, "Lignes %d à %d sur %d  ·  ↑↓ PgPréc PgSuiv Début Fin", count ? first + 1 : 0,
                  std::min(count, first + shown), count);
    // On the same row as the button: its row counts from inside the frame, this one from the
    // screen's top. The width stops short of the button.
    look::putText(box.left + 2, box.top + box.height - 2, where, 0x2A, width - 14);
    look::ClickMap clicks;
    look::drawButton(box, box.width - 14, box.height - 3, "Fermer", true, clicks, platform::kKeyEscape);
    const int key = look::readInput(clicks).key;
    // The highest first line that still fills the window: 50 lines with 19 shown give 31, and a
    // text that fits gives 0, so it stays put.
    const int lastFirst = std::max(0, count - shown);
    switch (key) {
      case platform::kKeyUp: first = std::max(0, first - 1); break;
      case platform::kKeyDown: first = std::min(lastFirst, first + 1); break;
      case platform::kKeyPageUp: first = std::max(0, first - shown); break;
      case platform::kKeyPageDown:
      case ' ': first = std::min(lastFirst, first + shown); break;
      case platform::kKeyHome: first = 0; break;
      case platform::kKeyEnd: first = lastFirst; break;
      case platform::kKeyEscape:
      case platform::kKeyEnter:
      case platform::kKeyCtrlC:
      case 'q':
        return key;
      default: break;
    }
  }
}

}  // namespace frontend
