#pragma once
// The colour registers of the 16 and 256-colour modes: the picture's colour map, adjusted and
// brought to the DAC's six bits; in 16 colours the picture becomes 16 grey levels.
#include <array>
#include <cstdint>

#include "viewer/display/colour_adjust.h"
#include "viewer/decoders/picture_reader.h"

namespace viewer {

struct PicturePalette {
  ColourMap map;       // what the kept indexes stand for
  bool greyPicture = false;
  std::array<std::uint8_t, 256> greyLevel{};  // 16 colours: the level of each index
  int brightest = 255;  // index (256 colours) of the brightest used entry
  int darkest = 0;
};

void preparePalette(PicturePalette& palette, const ColourMap& map, bool greyPicture);

// The 256 DAC entries (red, green, blue, 0..63) for a class and an adjustment.
std::array<std::uint8_t, 768> dacColours(const PicturePalette& palette, int colourClass,
                                         const ColourAdjustment& adjustment);

// The pixel values of the text lines: the brightest and the darkest colour of the picture.
int brightestPixel(const PicturePalette& palette, int colourClass);
int darkestPixel(const PicturePalette& palette, int colourClass);

}  // namespace viewer
