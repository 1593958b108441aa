#pragma once
// The 256-colour palette of a GIF export: chosen by median cut, by popularity or as the fixed
// grey ramp, then used to give every 6-bit colour its palette index.
#include <cstdint>

#include "renderer/imagefiles/colour_histogram.h"

namespace renderer {

constexpr int kPaletteSize = 256;

struct GifPalette {
  std::uint8_t six[kPaletteSize][3] = {};    // red, green, blue, 0..63: choosing and searching
  std::uint8_t eight[kPaletteSize][3] = {};  // the same, 0..255: the file and the dither errors
  bool greyRamp = false;                     // indices come from the luminance formula
};

// One median-cut box: inclusive 6-bit ranges, count-weighted means, and its weight.
struct ColourBox {
  std::int32_t redMin, redMax;
  std::int32_t greenMin, greenMax;
  std::int32_t blueMin, blueMax;
  std::int32_t redMean, greenMean, blueMean;
  std::int32_t weight;  // pixels inside, at most 65535; 1 for a single point
};

enum GifPaletteMethod { kMedianCutPalette = 1, kPopularityPalette = 2, kGreyRampPalette = 3 };

// True when the method needs the colour histogram of the picture (all but the grey ramp).
bool paletteNeedsHistogram(int method);

// Chooses the palette with the method (1 median cut, 2 popularity, 3 grey ramp, any other
// value popularity) and, for the first two, turns every histogram count into the colour's
// nearest palette index.
void chooseGifPalette(int method, ColourHistogram& histogram, GifPalette& palette);

void choosePopularityPalette(ColourHistogram& histogram, GifPalette& palette);
void chooseMedianCutPalette(ColourHistogram& histogram, GifPalette& palette);
void chooseGreyRampPalette(GifPalette& palette);

// Median-cut steps: the box's ranges, means and weight from the counted colours inside its
// former ranges; and the split of box `kept` whose upper part goes to `taken`.
void recomputeColourBox(const ColourHistogram& histogram, ColourBox& box);
void splitColourBox(const ColourHistogram& histogram, ColourBox& kept, ColourBox& taken);

// The lowest index among the nearest entries (squared distance on the 6-bit scale).
int nearestPaletteIndex(const GifPalette& palette, int red6, int green6, int blue6);

// The palette index of a 6-bit colour: the grey formula, or the cached index, computed and
// cached on a miss (not cached when no node can be had).
int paletteIndexOf(const GifPalette& palette, ColourHistogram& histogram, int red6, int green6,
                   int blue6);

}  // namespace renderer
