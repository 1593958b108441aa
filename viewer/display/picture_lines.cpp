/*
 * Writes text over a picture pixel by pixel. drawNameLine and drawTitleLine choose a place from
 * the mode's size, and drawTextLine sets one glyph cell after another from there. Clear pixels are
 * written too, so each cell covers the picture beneath it.
 */
#include "viewer/display/picture_lines.h"

#include "platform/glyphs.h"
#include "videocard/pixel_writers.h"

namespace viewer {
using namespace videocard;

namespace {

constexpr int kFontRows = 8;  // each font row is drawn twice

bool onScreen(const VideoCardState& card, int x, int y) {
  return x >= 0 && y >= 0 && x < card.mode.width && y < card.mode.height;
}

void drawGlyph(VideoCardState& card, int x, int y, unsigned char code, const TextColours& colours) {
  unsigned char rows[kFontRows];
  platform::glyphBitmap(code, rows);
  for (int dy = 0; dy < kLineGlyphHeight; ++dy) {
    const unsigned bits = rows[dy / 2];
    for (int dx = 0; dx < kLineGlyphWidth; ++dx) {
      // Tested for each pixel, so a glyph that is partly off the screen keeps its visible part.
      if (!onScreen(card, x + dx, y + dy)) continue;
      // The leftmost pixel is the top bit.
      const bool set = (bits >> (7 - dx)) & 1;
      writePixel(card, x + dx, y + dy, set ? colours.set : colours.clear);
    }
  }
}

}  // namespace

void drawTextLine(VideoCardState& card, int x, int y, const std::string& cp437,
                  const TextColours& colours) {
  for (std::size_t i = 0; i < cp437.size(); ++i)
    drawGlyph(card, x + static_cast<int>(i) * kLineGlyphWidth, y,
              static_cast<unsigned char>(cp437[i]), colours);
}

void drawNameLine(VideoCardState& card, const std::string& cp437, const TextColours& colours) {
  drawTextLine(card, 5, card.mode.height - 20, cp437, colours);
}

void drawTitleLine(VideoCardState& card, const std::string& cp437, const TextColours& colours) {
  // Half the text's width is 4 pixels per character: 10 characters in a 640 pixel mode start at
  // 280.
  const int x = card.mode.width / 2 - 4 * static_cast<int>(cp437.size());
  drawTextLine(card, x, 10, cp437, colours);
}

}  // namespace viewer
