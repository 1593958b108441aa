/*
 * Turns computed pixels into palette indices on a 256-colour VGA screen, or into one console line
 * per picture line. previewBegin resets the state and chooses between the two; previewOpen then
 * loads the palette whose layout previewPlot's index formulas assume, so both depend on the same
 * preview.colour. In colour, the rounding error of a pixel is kept in the state's two rows and
 * added to pixels plotted later, which makes the result depend on the plotting order.
 */
#include "renderer/engine/preview.h"

#include <algorithm>
#include <cstring>

#include "platform/vga/vga.h"
#include "renderer/runtime/console.h"

namespace renderer {

namespace {

// Levels of the 3-3-2 cube: 8 reds and greens, 4 blues, as the DAC's 6-bit steps.
constexpr int kRedGreenStep = 9;
constexpr int kBlueStep = 21;

void loadColourCube() {
  for (int i = 0; i < 256; ++i)
    platform::vgaSetPaletteEntry(i, kRedGreenStep * (i >> 5), kRedGreenStep * ((i >> 2) & 7),
                                 kBlueStep * (i & 3));
}

// Greys, then red, green and blue ramps; only the greys and entry 255 are drawn with.
void loadGreyRamps() {
  for (int i = 0; i < 256; ++i) {
    // Entry 130 is ramp 130 >> 6 = 2 at k = 2, a dark green. Entry 255 ends the blue ramp, so the
    // frame and marker are blue here but white in the colour cube.
    int k = i & 63;
    switch (i >> 6) {
      case 0: platform::vgaSetPaletteEntry(i, k, k, k); break;
      case 1: platform::vgaSetPaletteEntry(i, k, 0, 0); break;
      case 2: platform::vgaSetPaletteEntry(i, 0, k, 0); break;
      default: platform::vgaSetPaletteEntry(i, 0, 0, k); break;
    }
  }
}

void clearErrorRow(PreviewState& preview, int row) {
  // Pixel x owns entry x + 1, which leaves a spare entry at each end for the shares spread past
  // the line's edges.
  std::size_t used = static_cast<std::size_t>(preview.width + 2);
  std::memset(preview.errorRed[row], 0, used);
  std::memset(preview.errorGreen[row], 0, used);
  std::memset(preview.errorBlue[row], 0, used);
}

void drawFrame(int width, int height) {
  platform::vgaSetColour(kMarkerColour);
  for (int x = 0; x < width; ++x) {
    platform::vgaPlot(x, 0);
    platform::vgaPlot(x, height - 1);
  }
  for (int y = 0; y < height; ++y) {
    platform::vgaPlot(0, y);
    platform::vgaPlot(width - 1, y);
  }
}

// The sum fits a signed char for byte colours plotted in order: an error then stays within 21 for
// red and green and 45 for blue.
void addError(signed char& entry, int amount) { entry = static_cast<signed char>(entry + amount); }

// Spreads a channel's error: 7/16 ahead on this row, 1/16 behind, 5/16 below, 3/16 below ahead
// (each part truncated towards zero on its own).
void diffuse(signed char* current, signed char* next, int x, int error) {
  addError(current[x + 2], error * 7 / 16);
  addError(current[x], error / 16);
  addError(next[x + 1], error * 5 / 16);
  addError(next[x + 2], error * 3 / 16);
}

// Half a step rounds to the nearest level. The clamp is needed because carried error can lift a
// value above 255: (275 + 18) / 36 = 8 becomes 7.
int level(int value, int half, int step, int top) { return std::clamp((value + half) / step, 0, top); }

int diffusedColourIndex(PreviewState& preview, int x, int y, int red, int green, int blue) {
  const int current = y & 1, next = (y + 1) & 1;
  // The next line's row still holds the errors this buffer carried two lines earlier; they must go
  // before this line's first share is added.
  if (x == 0) clearErrorRow(preview, next);
  red += preview.errorRed[current][x + 1];
  green += preview.errorGreen[current][x + 1];
  blue += preview.errorBlue[current][x + 1];
  const int redLevel = level(red, 18, 36, 7);
  const int greenLevel = level(green, 18, 36, 7);
  const int blueLevel = level(blue, 42, 84, 3);
  diffuse(preview.errorRed[current], preview.errorRed[next], x, red - redLevel * 255 / 7);
  diffuse(preview.errorGreen[current], preview.errorGreen[next], x, green - greenLevel * 255 / 7);
  diffuse(preview.errorBlue[current], preview.errorBlue[next], x, blue - blueLevel * 255 / 3);
  // Packs the levels the way loadColourCube unpacks them: 7, 4, 0 gives 240, and (240 >> 2) & 7 is
  // 4 again.
  return redLevel * 32 + greenLevel * 4 + blueLevel;
}

}  // namespace

void previewBegin(PreviewState& preview, const RenderOptions& options, int width, int height) {
  preview = PreviewState{};
  preview.width = width;
  preview.height = height;
  preview.colour = options.colourPreview != 0;
  preview.lineMarker = options.previewLineMarker != 0;
  // The error rows hold 1024 pixels: a wider picture reports its progress in text.
  if (options.showPreview && width > 0 && width <= kPreviewMaxWidth) {
    previewOpen(preview, width, height);
  } else {
    consolePrint("\n\n");
  }
}

void previewOpen(PreviewState& preview, int width, int height) {
  preview.width = std::clamp(width, 0, kPreviewMaxWidth);
  preview.height = height;
  preview.graphics = true;
  platform::vgaGraphicsMode();
  if (preview.colour) {
    clearErrorRow(preview, 0);
    clearErrorRow(preview, 1);
    loadColourCube();
  } else {
    loadGreyRamps();
  }
  drawFrame(width, height);
}

void previewPlot(PreviewState& preview, int x, int y, int red, int green, int blue) {
  if (!preview.graphics) {
    // Testing the height keeps the percentage from dividing by zero; y = 2 of 8 lines gives 300 /
    // 8 = 37.
    if (x == 0 && preview.height > 0)
      consolePrint("Ligne %d/%d (%d%% effectués)\r", y + 1, preview.height,
                   (y + 1) * 100 / preview.height);
    return;
  }
  // Must come before the error rows are indexed: x is at most 1023 here, so x + 2 reaches at most
  // 1025, their last entry.
  if (x < 0 || x >= preview.width) return;
  int index = preview.colour ? diffusedColourIndex(preview, x, y, red, green, blue)
                             : ((red + green + blue) / 3) >> 2;
  platform::vgaSetColour(index);
  platform::vgaPlot(x, y);
}

void previewPlotPixel(void* preview, int x, int y, int red, int green, int blue) {
  previewPlot(*static_cast<PreviewState*>(preview), x, y, red, green, blue);
}

void previewMarkLine(const PreviewState& preview, int y) {
  if (!preview.graphics || !preview.lineMarker) return;
  platform::vgaSetColour(kMarkerColour);
  for (int x = 0; x < preview.width; ++x) platform::vgaPlot(x, y);
}

}  // namespace renderer
