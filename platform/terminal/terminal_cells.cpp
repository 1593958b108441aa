/*
 * Keeps the screen a terminal would show for the bytes fed to it, as CP437 characters with PC
 * colour attributes. feed() sorts the stream into control characters, UTF-8 characters and escape
 * sequences, and holds an unfinished one in `pending`, so input may be cut at any byte. put() and
 * sequence() then change the cells, the cursor and the attribute. The cells lie row after row in
 * one vector, at row * kTextColumns + column.
 */
#include "platform/terminal/terminal_cells.h"

#include <algorithm>
#include <cstdlib>

#include "platform/codepage.h"

namespace platform {

namespace {

// ANSI colour numbers and the PC's colour order differ by swapping red and blue; the table is
// its own inverse.
constexpr int kCgaOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The top bits of the first byte give the length: 0xC3 starts two bytes, 0xE2 three. A byte that
// cannot start a character gives 1, by which feed() knows a stray one.
int utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// An empty place counts as 0: "1;;31" gives 1, 0, 31, and an empty string gives a single 0.
std::vector<int> numbersOf(const std::string& parameters) {
  std::vector<int> numbers;
  std::string current;
  for (char character : parameters) {
    if (character == ';') {
      numbers.push_back(current.empty() ? 0 : std::atoi(current.c_str()));
      current.clear();
    } else if (character >= '0' && character <= '9') {
      current += character;
    }
  }
  numbers.push_back(current.empty() ? 0 : std::atoi(current.c_str()));
  return numbers;
}

}  // namespace

// The vector's size uses rowCount, so that member has to be declared before `cells`.
TerminalCells::TerminalCells(int rows)
    : rowCount(std::max(1, rows)), cells(static_cast<std::size_t>(kTextColumns) * rowCount) {}

TextCell TerminalCells::cell(int atColumn, int atRow) const {
  if (atColumn < 0 || atColumn >= kTextColumns || atRow < 0 || atRow >= rowCount) return TextCell{};
  return cells[static_cast<std::size_t>(atRow) * kTextColumns + atColumn];
}

std::string TerminalCells::rowText(int atRow) const {
  std::string text;
  if (atRow < 0 || atRow >= rowCount) return text;
  int last = kTextColumns - 1;
  while (last >= 0 && cell(last, atRow).character == ' ') --last;
  for (int atColumn = 0; atColumn <= last; ++atColumn) text += cp437GlyphUtf8(cell(atColumn, atRow).character);
  return text;
}

std::string TerminalCells::text() const {
  int last = rowCount - 1;
  while (last >= 0 && rowText(last).empty()) --last;
  std::string text;
  for (int atRow = 0; atRow <= last; ++atRow) text += rowText(atRow) + "\n";
  return text;
}

// Returns a blank screen of the same height if no clear has saved anything yet.
TerminalCells TerminalCells::beforeLastClear() const {
  TerminalCells copy(rowCount);
  if (!cleared.empty()) copy.cells = cleared;
  return copy;
}

void TerminalCells::clearCells(int fromIndex, int toIndex) {
  // The limits matter: with the cursor past the end of the bottom row, `here` equals the number of
  // cells and here + 1 lies beyond it.
  fromIndex = std::clamp(fromIndex, 0, static_cast<int>(cells.size()));
  toIndex = std::clamp(toIndex, 0, static_cast<int>(cells.size()));
  for (int index = fromIndex; index < toIndex; ++index) cells[index] = TextCell{' ', 0x07};
}

// The column stays as it is; only '\r' returns it to the left.
void TerminalCells::lineFeed() {
  if (row + 1 < rowCount) {
    ++row;
    return;
  }
  // On the bottom row the screen scrolls: the top row is lost and the last one blanked.
  std::move(cells.begin() + kTextColumns, cells.end(), cells.begin());
  clearCells(static_cast<int>(cells.size()) - kTextColumns, static_cast<int>(cells.size()));
}

void TerminalCells::put(unsigned char character) {
  // A character after the last column goes to the start of the next line, as terminals wrap.
  if (column >= kTextColumns) {
    column = 0;
    lineFeed();
  }
  cells[static_cast<std::size_t>(row) * kTextColumns + column] = TextCell{character, attribute};
  // This may leave the column one past the row. The wrap waits for the next character, so filling
  // the bottom right cell does not scroll yet.
  ++column;
}

void TerminalCells::selectGraphicRendition(const std::string& parameters) {
  // Numbers act in order on the attribute: "0;1;31" takes it to 0x07, 0x0F and then 0x0C.
  for (const int number : numbersOf(parameters)) {
    if (number == 0) {
      attribute = 0x07;
    } else if (number == 1) {
      attribute |= 0x08;
    } else if (number == 5) {
      attribute |= 0x80;
    } else if (number >= 30 && number <= 37) {
      // The mask keeps the bright bit, so bold set earlier survives a change of colour.
      attribute = static_cast<unsigned char>((attribute & 0xF8) | kCgaOfAnsi[number - 30]);
    } else if (number >= 90 && number <= 97) {
      attribute = static_cast<unsigned char>((attribute & 0xF0) | 0x08 | kCgaOfAnsi[number - 90]);
    } else if (number >= 40 && number <= 47) {
      // Keeps blink and foreground and replaces the three background bits: 44 turns 0x07 into
      // 0x17.
      attribute = static_cast<unsigned char>((attribute & 0x8F) | (kCgaOfAnsi[number - 40] << 4));
    }
  }
}

void TerminalCells::sequence(char final, const std::string& parameters) {
  if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '<' || parameters[0] == '>'))
    return;  // modes (cursor shown, mouse reporting): nothing the cells show
  const std::vector<int> numbers = numbersOf(parameters);
  const int first = numbers.empty() ? 0 : numbers[0];
  const int here = row * kTextColumns + column;
  switch (final) {
    case 'H':
    case 'f':
      // Positions count from 1, and a missing or zero one means 1: "5;10" goes to row 4, column 9
      // here.
      row = std::clamp((first > 0 ? first : 1) - 1, 0, rowCount - 1);
      column = std::clamp((numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : 1) - 1, 0, kTextColumns - 1);
      break;
    // The four moves go at least one step and stop at the edge without scrolling.
    case 'A': row = std::max(0, row - std::max(1, first)); break;
    case 'B': row = std::min(rowCount - 1, row + std::max(1, first)); break;
    case 'C': column = std::min(kTextColumns - 1, column + std::max(1, first)); break;
    case 'D': column = std::max(0, column - std::max(1, first)); break;
    case 'J':
      if (first == 2 || first == 3) {
        // A blank screen is not saved, so clearing twice in a row keeps the last screen that had
        // text.
        const bool blank = std::all_of(cells.begin(), cells.end(), [](const TextCell& c) { return c.character == ' '; });
        if (!blank) cleared = cells;
        clearCells(0, static_cast<int>(cells.size()));
      }
      else if (first == 1) clearCells(0, here + 1);
      else if (first == 0) clearCells(here, static_cast<int>(cells.size()));
      break;
    case 'K': {
      const int start = row * kTextColumns;
      if (first == 2) clearCells(start, start + kTextColumns);
      else if (first == 1) clearCells(start, here + 1);
      else clearCells(here, start + kTextColumns);
      break;
    }
    case 'm': selectGraphicRendition(parameters); break;
    default: break;
  }
}

void TerminalCells::feed(std::string_view bytes) {
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (!pending.empty()) {
      pending += byte;
      if (pending[0] == '\x1b') {
        if (pending.size() == 2 && pending[1] != '[') {
          pending.clear();  // a two-byte escape: nothing the cells show
        } else if (pending.size() > 2 && value >= 0x40 && value <= 0x7E) {
          // Cuts off the escape, the bracket and the final letter: "\x1b[1;31m" has 7 bytes and
          // passes "1;31".
          sequence(byte, pending.substr(2, pending.size() - 3));
          pending.clear();
        } else if (pending.size() > 64) {
          // Gives up a sequence that finds no final byte, so `pending` cannot grow without end.
          pending.clear();
        }
        continue;
      }
      if (static_cast<int>(pending.size()) < utf8Length(static_cast<unsigned char>(pending[0]))) continue;
      const std::string cp437 = utf8ToCp437(pending);
      // Only the first converted byte is shown, so each UTF-8 character fills one cell.
      put(cp437.empty() ? '?' : static_cast<unsigned char>(cp437[0]));
      pending.clear();
      continue;
    }
    if (value == 0x1b || value >= 0x80) {
      pending += byte;
      if (value >= 0x80 && utf8Length(value) == 1) {  // a stray byte: shown as it stands
        put(value);
        pending.clear();
      }
    } else if (value == '\n') {
      lineFeed();
    } else if (value == '\r') {
      column = 0;
    } else if (value == '\b') {
      column = std::max(0, column - 1);
    } else if (value == '\t') {
      // Goes to the next multiple of 8, from 3 to 8 and from 8 to 16, but not past the last
      // column.
      column = std::min(kTextColumns - 1, (column / 8 + 1) * 8);
    } else if (value >= 0x20) {
      put(value);
    }
  }
}

}  // namespace platform
