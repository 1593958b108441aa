/*
 * Works out the palette-mode colours in two stages. preparePalette stores the map, the grey level
 * of each index and the brightest and darkest used entries, so it has to come first. dacColours
 * then builds the register values for one adjustment and leaves the palette unchanged, so it can
 * be called again for each new adjustment.
 */
#include "viewer/display/picture_palette.h"

#include "videocard/cards.h"
#include "viewer/display/picture_pixels.h"

namespace viewer {
using namespace videocard;

namespace {

constexpr int kGreyLevels = 16;

Rgb8 entry(const ColourMap& map, int index) {
  return {map.red[index], map.green[index], map.blue[index]};
}

int brightness(Rgb8 colour) { return colour.red + colour.green + colour.blue; }

void putDac(std::array<std::uint8_t, 768>& dac, int index, Rgb8 colour) {
  // Dropping two bits brings 0..255 to the DAC's 0..63, so 200 becomes 50.
  dac[3 * index] = colour.red >> 2;
  dac[3 * index + 1] = colour.green >> 2;
  dac[3 * index + 2] = colour.blue >> 2;
}

}  // namespace

void preparePalette(PicturePalette& palette, const ColourMap& map, bool greyPicture) {
  palette.map = map;
  palette.greyPicture = greyPicture;
  // A count outside 1..256 is taken as a full map.
  const int used = (map.count > 0 && map.count <= 256) ? map.count : 256;
  palette.brightest = 0;
  palette.darkest = 0;
  for (int i = 0; i < 256; ++i) {
    const Rgb8 colour = entry(map, i);
    palette.greyLevel[i] = sixteenGreyLevel(colour, greyPicture);
    if (i >= used) continue;
    // The strict comparison keeps the lowest index among equally bright entries.
    if (brightness(colour) > brightness(entry(map, palette.brightest))) palette.brightest = i;
    if (brightness(colour) < brightness(entry(map, palette.darkest))) palette.darkest = i;
  }
}

std::array<std::uint8_t, 768> dacColours(const PicturePalette& palette, int colourClass,
                                         const ColourAdjustment& adjustment) {
  std::array<std::uint8_t, 768> dac{};
  if (colourClass == kColour16) {
    // DAC entry k holds grey 16k + 8; the adjustment moves the greys.
    for (int level = 0; level < kGreyLevels; ++level) {
      const auto grey = static_cast<std::uint8_t>(16 * level + 8);
      Rgb8 colour{grey, grey, grey};
      adjustColour(adjustment, colour);
      putDac(dac, level, colour);
    }
    // Entries from 16 on stay zero.
    return dac;
  }
  for (int i = 0; i < 256; ++i) {
    Rgb8 colour = entry(palette.map, i);
    adjustColour(adjustment, colour);
    putDac(dac, i, colour);
  }
  return dac;
}

int brightestPixel(const PicturePalette& palette, int colourClass) {
  // Pixels of this class are grey levels, so the index goes through the same table as the picture.
  if (colourClass == kColour16) return palette.greyLevel[palette.brightest];
  return palette.brightest;
}

int darkestPixel(const PicturePalette& palette, int colourClass) {
  if (colourClass == kColour16) return palette.greyLevel[palette.darkest];
  return palette.darkest;
}

}  // namespace viewer
