// Text on the graphics screen: 8 x 8 cells, 40 columns by 25 rows, with our own 5 x 8 glyphs
// for printable ASCII and the accented letters of French; other bytes show as a small box.
#include <cstring>

#include "platform/glyphs.h"
#include "platform/vga/vga_screen.h"

namespace platform {

namespace {

// Cells are square, so this is both the width and the height in pixels: 40 x 25 cells cover 320 x
// 200 pixels.
constexpr int kCell = 8;
// Narrower than the cell: the three spare columns become spacing, one on the left and two on the
// right, so neighbouring glyphs do not touch.
constexpr int kGlyphWidth = 5;

// Eight rows of five cells separated by '/', '#' lit. Capitals and ascenders start on row 0,
// the lower-case body takes rows 2 .. 6, descenders reach row 7.
struct GlyphArt {
  unsigned char code;
  // A full glyph is 47 characters, 8 rows of 5 cells with 7 separators and none after the last
  // row.
  const char* rows;
};

// findGlyph takes the first entry whose code matches, so order matters only between duplicates.
// The box entry and the base letters used in kAccented have to stay here, because glyphRows uses
// those lookups without a null test.
constexpr GlyphArt kGlyphs[] = {
    {' ', "...../...../...../...../...../...../...../....."},
    {'!', "..#../..#../..#../..#../..#../...../..#../....."},
    {'"', ".#.#./.#.#./...../...../...../...../...../....."},
    {'#', ".#.#./.#.#./#####/.#.#./#####/.#.#./.#.#./....."},
    {'$', "..#../.####/#.#../.###./..#.#/####./..#../....."},
    {'%', "##.../##..#/...#./..#../.#.../#..##/...##/....."},
    {'&', ".##../#..#./#.#../.#.../#.#.#/#..#./.##.#/....."},
    {'\'', "..#../..#../...../...../...../...../...../....."},
    {'(', "...#./..#../.#.../.#.../.#.../..#../...#./....."},
    {')', ".#.../..#../...#./...#./...#./..#../.#.../....."},
    {'*', "...../..#../#.#.#/.###./#.#.#/..#../...../....."},
    {'+', "...../..#../..#../#####/..#../..#../...../....."},
    {',', "...../...../...../...../...../..#../..#../.#..."},
    {'-', "...../...../...../#####/...../...../...../....."},
    {'.', "...../...../...../...../...../...../..#../....."},
    {'/', "...../....#/...#./..#../.#.../#..../...../....."},
    {'0', ".###./#...#/#..##/#.#.#/##..#/#...#/.###./....."},
    {'1', "..#../.##../..#../..#../..#../..#../.###./....."},
    {'2', ".###./#...#/....#/...#./..#../.#.../#####/....."},
    {'3', "#####/...#./..#../...#./....#/#...#/.###./....."},
    {'4', "...#./..##./.#.#./#..#./#####/...#./...#./....."},
    {'5', "#####/#..../####./....#/....#/#...#/.###./....."},
    {'6', "..##./.#.../#..../####./#...#/#...#/.###./....."},
    {'7', "#####/....#/...#./..#../.#.../.#.../.#.../....."},
    {'8', ".###./#...#/#...#/.###./#...#/#...#/.###./....."},
    {'9', ".###./#...#/#...#/.####/....#/...#./.##../....."},
    {':', "...../...../..#../...../...../..#../...../....."},
    {';', "...../...../..#../...../...../..#../..#../.#..."},
    {'<', "...#./..#../.#.../#..../.#.../..#../...#./....."},
    {'=', "...../...../#####/...../#####/...../...../....."},
    {'>', ".#.../..#../...#./....#/...#./..#../.#.../....."},
    {'?', ".###./#...#/....#/...#./..#../...../..#../....."},
    {'@', ".###./#...#/....#/.##.#/#.#.#/#.#.#/.###./....."},
    {'A', ".###./#...#/#...#/#####/#...#/#...#/#...#/....."},
    {'B', "####./#...#/#...#/####./#...#/#...#/####./....."},
    {'C', ".###./#...#/#..../#..../#..../#...#/.###./....."},
    {'D', "###../#..#./#...#/#...#/#...#/#..#./###../....."},
    {'E', "#####/#..../#..../####./#..../#..../#####/....."},
    {'F', "#####/#..../#..../####./#..../#..../#..../....."},
    {'G', ".###./#...#/#..../#.###/#...#/#...#/.####/....."},
    {'H', "#...#/#...#/#...#/#####/#...#/#...#/#...#/....."},
    {'I', ".###./..#../..#../..#../..#../..#../.###./....."},
    {'J', "..###/...#./...#./...#./...#./#..#./.##../....."},
    {'K', "#...#/#..#./#.#../##.../#.#../#..#./#...#/....."},
    {'L', "#..../#..../#..../#..../#..../#..../#####/....."},
    {'M', "#...#/##.##/#.#.#/#.#.#/#...#/#...#/#...#/....."},
    {'N', "#...#/#...#/##..#/#.#.#/#..##/#...#/#...#/....."},
    {'O', ".###./#...#/#...#/#...#/#...#/#...#/.###./....."},
    {'P', "####./#...#/#...#/####./#..../#..../#..../....."},
    {'Q', ".###./#...#/#...#/#...#/#.#.#/#..#./.##.#/....."},
    {'R', "####./#...#/#...#/####./#.#../#..#./#...#/....."},
    {'S', ".####/#..../#..../.###./....#/....#/####./....."},
    {'T', "#####/..#../..#../..#../..#../..#../..#../....."},
    {'U', "#...#/#...#/#...#/#...#/#...#/#...#/.###./....."},
    {'V', "#...#/#...#/#...#/#...#/#...#/.#.#./..#../....."},
    {'W', "#...#/#...#/#...#/#.#.#/#.#.#/#.#.#/.#.#./....."},
    {'X', "#...#/#...#/.#.#./..#../.#.#./#...#/#...#/....."},
    {'Y', "#...#/#...#/#...#/.#.#./..#../..#../..#../....."},
    {'Z', "#####/....#/...#./..#../.#.../#..../#####/....."},
    {'[', ".###./.#.../.#.../.#.../.#.../.#.../.###./....."},
    {'\\', "...../#..../.#.../..#../...#./....#/...../....."},
    {']', ".###./...#./...#./...#./...#./...#./.###./....."},
    {'^', "..#../.#.#./#...#/...../...../...../...../....."},
    {'_', "...../...../...../...../...../...../...../#####"},
    {'`', ".#.../..#../...../...../...../...../...../....."},
    {'a', "...../...../.###./....#/.####/#...#/.####/....."},
    {'b', "#..../#..../#.##./##..#/#...#/#...#/####./....."},
    {'c', "...../...../.###./#..../#..../#...#/.###./....."},
    {'d', "....#/....#/.##.#/#..##/#...#/#...#/.####/....."},
    {'e', "...../...../.###./#...#/#####/#..../.###./....."},
    {'f', "..##./.#..#/.#.../###../.#.../.#.../.#.../....."},
    {'g', "...../...../.####/#...#/#...#/.####/....#/.###."},
    {'h', "#..../#..../#.##./##..#/#...#/#...#/#...#/....."},
    {'i', "..#../...../.##../..#../..#../..#../.###./....."},
    {'j', "...#./...../..##./...#./...#./...#./#..#./.##.."},
    {'k', "#..../#..../#..#./#.#../##.../#.#../#..#./....."},
    {'l', ".##../..#../..#../..#../..#../..#../.###./....."},
    {'m', "...../...../##.#./#.#.#/#.#.#/#...#/#...#/....."},
    {'n', "...../...../#.##./##..#/#...#/#...#/#...#/....."},
    {'o', "...../...../.###./#...#/#...#/#...#/.###./....."},
    {'p', "...../...../####./#...#/#...#/####./#..../#...."},
    {'q', "...../...../.####/#...#/#...#/.####/....#/....#"},
    {'r', "...../...../#.##./##..#/#..../#..../#..../....."},
    {'s', "...../...../.####/#..../.###./....#/####./....."},
    {'t', ".#.../.#.../###../.#.../.#.../.#..#/..##./....."},
    {'u', "...../...../#...#/#...#/#...#/#..##/.##.#/....."},
    {'v', "...../...../#...#/#...#/#...#/.#.#./..#../....."},
    {'w', "...../...../#...#/#...#/#.#.#/#.#.#/.#.#./....."},
    {'x', "...../...../#...#/.#.#./..#../.#.#./#...#/....."},
    {'y', "...../...../#...#/#...#/#...#/.####/....#/.###."},
    {'z', "...../...../#####/...#./..#../.#.../#####/....."},
    {'{', "...#./..#../..#../.#.../..#../..#../...#./....."},
    {'|', "..#../..#../..#../..#../..#../..#../..#../....."},
    {'}', ".#.../..#../..#../...#./..#../..#../.#.../....."},
    {'~', "...../...../.#..#/#.##./...../...../...../....."},
    {0xFE, "...../...../.###./.###./.###./...../...../....."},
};

// Accented letters of code page 437: a base glyph with its accent on the two rows above the
// lower-case body; a capital moves down one row and takes the first accent row on row 0.
struct AccentedLetter {
  unsigned char code;
  char base;
  const char* accent;  // two rows of five cells
};

// Looked up only after kGlyphs, so a code listed in both tables would show its kGlyphs form. Codes
// in neither table, such as 0x86, end up as the box.
constexpr AccentedLetter kAccented[] = {
    {0x80, 'C', ""},           {0x81, 'u', ".#.#./....."}, {0x82, 'e', "...#./..#.."},
    {0x83, 'a', "..#../.#.#."}, {0x84, 'a', ".#.#./....."}, {0x85, 'a', ".#.../..#.."},
    {0x87, 'c', ""},           {0x88, 'e', "..#../.#.#."}, {0x89, 'e', ".#.#./....."},
    {0x8A, 'e', ".#.../..#.."}, {0x8B, 'i', ".#.#./....."}, {0x8C, 'i', "..#../.#.#."},
    {0x8E, 'A', ".#.#./....."}, {0x90, 'E', "...#./....."}, {0x93, 'o', "..#../.#.#."},
    {0x94, 'o', ".#.#./....."}, {0x96, 'u', "..#../.#.#."}, {0x97, 'u', ".#.../..#.."},
    {0x99, 'O', ".#.#./....."}, {0x9A, 'U', ".#.#./....."},
};

constexpr unsigned char kMissingGlyph = 0xFE;  // the small box of code page 437

using GlyphRows = unsigned char[kCell];

// Turns art into row bytes, with the leftmost cell in bit 4 and the rightmost in bit 0: ".###."
// becomes 0b01110, which is 14. Each decoded row replaces the old byte instead of being merged
// with it. Rows past the end of the art, or past rowCount, keep what they held, so the caller has
// to clear or fill them first.
void decodeRows(const char* art, int firstRow, int rowCount, GlyphRows& rows) {
  for (int row = 0; row < rowCount && *art; ++row) {
    unsigned char bits = 0;
    // A row shorter than five cells stops at its '/', and its remaining cells stay dark.
    for (int column = 0; column < kGlyphWidth && *art && *art != '/'; ++column, ++art)
      if (*art == '#') bits |= static_cast<unsigned char>(1 << (kGlyphWidth - 1 - column));
    rows[firstRow + row] = bits;
    // Steps over the separator so that the next row starts on its first cell; the last row ends on
    // the terminator and has nothing to skip.
    if (*art == '/') ++art;
  }
}

// Gives nullptr for a code without its own drawing, accented letters included; glyphRows uses that
// to move on to the next table.
const GlyphArt* findGlyph(unsigned char code) {
  for (const GlyphArt& glyph : kGlyphs)
    if (glyph.code == code) return &glyph;
  return nullptr;
}

// Tries the plain table, then the accented letters, then falls back to the box, so each code
// yields some bitmap. The rows are cleared first because decodeRows may write fewer than eight.
void glyphRows(unsigned char code, GlyphRows& rows) {
  std::memset(rows, 0, sizeof rows);
  if (const GlyphArt* glyph = findGlyph(code)) return decodeRows(glyph->rows, 0, kCell, rows);
  for (const AccentedLetter& letter : kAccented) {
    if (letter.code != code) continue;
    // The whole base letter goes in first; the steps below then alter single rows of it, so they
    // cannot come earlier.
    decodeRows(findGlyph(static_cast<unsigned char>(letter.base))->rows, 0, kCell, rows);
    bool capital = letter.base >= 'A' && letter.base <= 'Z';
    // Cedillas hang below the body.
    if (letter.base == 'c' || letter.base == 'C') rows[7] = 0b00100;
    // Leaving here matters for capitals: without accent rows, the code below would still push the
    // letter down a row.
    if (!*letter.accent) return;
    if (capital) {
      // The capital moves down one row to make room for its accent.
      std::memmove(rows + 1, rows, kCell - 1);
      decodeRows(letter.accent, 0, 1, rows);
    } else {
      // Both rows are replaced outright, which also removes the dot of the 'i': for 0x8B, row 0
      // changes from "..#.." to ".#.#." and row 1 stays blank.
      decodeRows(letter.accent, 0, 2, rows);
    }
    return;
  }
  decodeRows(findGlyph(kMissingGlyph)->rows, 0, kCell, rows);
}

// Draws one glyph in the current colour over a background of colour 0, as the BIOS does.
void drawGlyph(int column, int row, unsigned char code) {
  // Cells off the screen are dropped without an error. vgaDrawText relies on this to clip its
  // text, and it keeps the pixel writes below inside the array.
  if (column < 0 || column >= kVgaTextColumns || row < 0 || row >= kVgaTextRows) return;
  GlyphRows rows;
  glyphRows(code, rows);
  VgaScreen& screen = vgaScreen();
  for (int dy = 0; dy < kCell; ++dy) {
    for (int dx = 0; dx < kCell; ++dx) {
      int bit = dx - 1;  // one blank column on the left of each glyph
      // Column dx = 1 tests bit 4 and dx = 5 tests bit 0; columns 0, 6 and 7 are blank. The range
      // test has to come before the shift, because dx = 7 would otherwise shift by a negative
      // count.
      bool lit = bit >= 0 && bit < kGlyphWidth && (rows[dy] >> (kGlyphWidth - 1 - bit) & 1);
      screen.pixels[row * kCell + dy][column * kCell + dx] =
          lit ? static_cast<unsigned char>(screen.colour) : 0;
    }
  }
  // refreshVgaWindow copies the pixels to the window only when this is set or a redraw is forced,
  // so code that writes pixels has to set it.
  screen.changed = true;
}

// Moves the whole picture up by one text row, including anything drawn behind the text, and blanks
// the freed rows at the bottom with colour 0.
void scrollTextUp() {
  VgaScreen& screen = vgaScreen();
  // Source and destination overlap, so this has to be memmove; the size is in bytes, the length of
  // one pixel line times the lines kept.
  std::memmove(screen.pixels[0], screen.pixels[kCell], sizeof screen.pixels[0] * (kVgaHeight - kCell));
  std::memset(screen.pixels[kVgaHeight - kCell], 0, sizeof screen.pixels[0] * kCell);
  screen.changed = true;
}

// On the last row the cursor stays where it is and the picture scrolls instead, so textRow remains
// below kVgaTextRows. The column is left to the caller.
void nextTextRow() {
  VgaScreen& screen = vgaScreen();
  if (screen.textRow + 1 < kVgaTextRows) {
    ++screen.textRow;
  } else {
    scrollTextUp();
  }
}

}  // namespace

// Draws at a given cell and leaves the text cursor alone. There is no wrapping, and '\n' is drawn
// as a box like other codes without a glyph. Clipping is per character: "abcd" at column -2 shows
// "c" and "d" in columns 0 and 1.
void vgaDrawText(int column, int row, const char* cp437) {
  for (const char* c = cp437; *c; ++c, ++column) drawGlyph(column, row, static_cast<unsigned char>(*c));
  // An unforced refresh may be skipped as too early; screen.changed then stays set, and a later
  // refresh shows the text.
  refreshVgaWindow(false);
}

// Writes at the cursor kept in VgaScreen, so successive calls continue where the last one stopped.
void vgaWriteText(const char* cp437) {
  VgaScreen& screen = vgaScreen();
  for (const char* c = cp437; *c; ++c) {
    // Where char is signed, the accented codes from 0x80 up would be negative and match no table
    // entry without this cast.
    unsigned char byte = static_cast<unsigned char>(*c);
    if (byte == '\n') {
      screen.textColumn = 0;
      nextTextRow();
    } else if (byte == '\r') {
      screen.textColumn = 0;
    } else {
      // The wrap waits for the next printable character. After exactly 40 characters the column is
      // 40, and a following '\n' moves down one row; wrapping at once would leave an empty row.
      if (screen.textColumn == kVgaTextColumns) {
        screen.textColumn = 0;
        nextTextRow();
      }
      drawGlyph(screen.textColumn++, screen.textRow, byte);
    }
  }
  refreshVgaWindow(false);
}

}  // namespace platform

namespace platform {

// Gives the glyph as one byte per row with bit 7 as the leftmost pixel. The shift by 2 moves bit 4
// to bit 6: a full row 0b11111 becomes 0b01111100.
void glyphBitmap(unsigned char code, unsigned char rows[8]) {
  GlyphRows glyph;
  glyphRows(code, glyph);
  // The five glyph columns start one pixel in, as drawGlyph places them.
  for (int row = 0; row < kCell; ++row)
    rows[row] = static_cast<unsigned char>(glyph[row] << (kCell - 1 - kGlyphWidth));
}

}  // namespace platform
