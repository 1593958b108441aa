#pragma once
// The name line and the title line written over a shown picture, in the 8x16 font: set
// pixels in the picture's brightest colour, clear pixels in its darkest.
#include <cstdint>
#include <string>

#include "videocard/bank_switching.h"

namespace viewer {
using namespace videocard;

struct TextColours {
  std::uint32_t set = 0;    // pixel values in the mode's class
  std::uint32_t clear = 0;
};

constexpr int kLineGlyphWidth = 8;
constexpr int kLineGlyphHeight = 16;

// Writes the code page 437 text with its top left corner at (x, y); pixels off the screen
// are not drawn.
void drawTextLine(VideoCardState& card, int x, int y, const std::string& cp437,
                  const TextColours& colours);

// The name line's place: 5 pixels from the left, 20 above the bottom.
void drawNameLine(VideoCardState& card, const std::string& cp437, const TextColours& colours);
// The title, centred on the width at 10 pixels from the top.
void drawTitleLine(VideoCardState& card, const std::string& cp437, const TextColours& colours);

}  // namespace viewer
