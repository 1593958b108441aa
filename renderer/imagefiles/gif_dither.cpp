/*
 * Turns a native picture into palette indices, one pixel per call, by ordered offsets, random
 * noise or error diffusion. startGifDither picks the routine and allocates the buffers,
 * ditherPixelSource wraps the state for a consumer that pulls the pixels, and finishGifDither
 * frees the buffers. The routines share currentLine: a request for a different y moves on to the
 * next line of a sequential reader, so pixels have to be asked for in raster order. Ordered and
 * noise dithering alter a pixel just before its look-up, while error diffusion settles a whole
 * line on its first request and then only hands out stored indices.
 */
#include "renderer/imagefiles/gif_dither.h"

#include <algorithm>
#include <cstdlib>

#include "renderer/imagefiles/export_run.h"

namespace renderer {

namespace {

// Holds each value from -7 to 8 once. orderedIndex doubles them, so a component moves by -14 to
// +16.
constexpr int kOrderedMatrix[4][4] = {  // [x mod 4][y mod 4]
    {-7, 1, -5, 3},
    {5, -3, 7, -1},
    {-4, 4, -6, 2},
    {8, 0, 6, -2},
};

int clampByte(int value) { return std::clamp(value, 0, 255); }

// The index of an 8-bit colour whose components are already clamped.
int lookUp(const GifDither& dither, int red, int green, int blue) {
  // The histogram and the palette search work on 6-bit components, so 255 becomes 63. A value that
  // was not clamped would index outside the histogram.
  return paletteIndexOf(*dither.palette, *dither.histogram, red >> 2, green >> 2, blue >> 2);
}

void readLine(GifDither& dither, int y) {
  if (y != dither.currentLine) {
    readNativeLine(*dither.reader, dither.rgb);
    dither.currentLine = y;
  }
}

int orderedIndex(void* context, int x, int y) {
  auto& dither = *static_cast<GifDither*>(context);
  readLine(dither, y);
  const std::uint8_t* pixel = dither.rgb + 3 * x;
  const int offset = 2 * kOrderedMatrix[x % 4][y % 4];
  return lookUp(dither, clampByte(pixel[0] + offset), clampByte(pixel[1] + offset),
                clampByte(pixel[2] + offset));
}

int noisy(RandomGenerator& random, int value) {
  // Two separate statements fix the order of the draws; within one expression the compiler could
  // choose it.
  const int raise = random.next() % 8;
  const int lower = random.next() % 8;
  return clampByte(value + raise - lower);
}

int noiseIndex(void* context, int x, int y) {
  auto& dither = *static_cast<GifDither*>(context);
  readLine(dither, y);
  const std::uint8_t* pixel = dither.rgb + 3 * x;
  // Named values keep the draws in red, green, blue order, which function arguments would not
  // guarantee, so a seed gives the same picture everywhere.
  const int red = noisy(dither.random, pixel[0]);
  const int green = noisy(dither.random, pixel[1]);
  const int blue = noisy(dither.random, pixel[2]);
  return lookUp(dither, red, green, blue);
}

// ---- Error diffusion ----

void readDiffusionLine(GifDither& dither, int which) {
  readNativeLine(*dither.reader, dither.rgb);
  for (int channel = 0; channel < 3; ++channel) {
    std::int32_t* values = dither.lines[which][channel];
    // Overwrites the cells, including indices left from an earlier line, so a line has to be read
    // before any error is added to it.
    for (int x = 0; x < dither.width; ++x) values[x] = dither.rgb[3 * x + channel];
    values[dither.width] = 0;
  }
}

// Looks the pixel up and leaves its index in the red cell; the colour it had is returned.
int settlePixel(GifDither& dither, int x, int colour[3]) {
  std::int32_t* const* line = dither.lines[dither.current];
  // Collected errors can push a cell outside 0..255. The excess is dropped here and does not enter
  // the error passed on.
  for (int channel = 0; channel < 3; ++channel) colour[channel] = clampByte(line[channel][x]);
  const int index = lookUp(dither, colour[0], colour[1], colour[2]);
  // From here on the red cell is an index, so no error may be added to it and the pixel must not
  // be settled twice.
  line[0][x] = index;
  return index;
}

void settleWithoutSpreading(GifDither& dither, int x) {
  int colour[3];
  settlePixel(dither, x, colour);
}

// step is +1 for a left-to-right sweep, -1 for right to left.
void settleAndSpread(GifDither& dither, int x, int step) {
  int colour[3];
  const int index = settlePixel(dither, x, colour);
  for (int channel = 0; channel < 3; ++channel) {
    const int error = colour[channel] - dither.palette->eight[index][channel];
    if (error == 0) continue;
    std::int32_t* same = dither.lines[dither.current][channel];
    std::int32_t* next = dither.lines[1 - dither.current][channel];
    // Each share is cut towards zero: an error of 180 gives 78, 56, 11 and 33, and the remaining 2
    // are lost. An error of 3 gives only 1, to the pixel next on the line.
    same[x + step] += error * 7 / 16;
    next[x] += error * 5 / 16;
    next[x + step] += error / 16;
    next[x - step] += error * 3 / 16;
  }
}

void settleEnds(GifDither& dither) {
  // The ends come after the sweep because its last step still adds error to one of them. In a
  // picture one pixel wide both ends are the same cell, hence the width test.
  settleWithoutSpreading(dither, 0);
  if (dither.width > 1) settleWithoutSpreading(dither, dither.width - 1);
}

void startDiffusionLine(GifDither& dither, int y) {
  if (dither.currentLine < 0) {
    dither.current = 0;
    readDiffusionLine(dither, dither.current);
  } else {
    // The line that has been collecting errors becomes the current one; the other is free for
    // reading.
    dither.current = 1 - dither.current;
  }
  dither.currentLine = y;
  showExportProgress(y + 1, dither.height);
  // No line follows the last one, so nothing more is read and the errors are dropped.
  if (y == dither.height - 1) {
    for (int x = 0; x < dither.width; ++x) settleWithoutSpreading(dither, x);
    return;
  }
  readDiffusionLine(dither, 1 - dither.current);
  // Serpentine: even lines left to right, odd lines right to left; the end pixels keep their
  // error, so no error leaves the line.
  if (y % 2 == 0) {
    for (int x = 1; x <= dither.width - 2; ++x) settleAndSpread(dither, x, +1);
  } else {
    for (int x = dither.width - 2; x >= 1; --x) settleAndSpread(dither, x, -1);
  }
  settleEnds(dither);
}

int floydSteinbergIndex(void* context, int x, int y) {
  auto& dither = *static_cast<GifDither*>(context);
  // The first request for a line settles all its pixels; later ones just read the red cells.
  if (y != dither.currentLine) startDiffusionLine(dither, y);
  return clampByte(dither.lines[dither.current][0][x]);
}

bool allocateDiffusionLines(GifDither& dither) {
  const std::size_t cells = static_cast<std::size_t>(dither.width) + 1;
  for (auto& line : dither.lines)
    for (std::int32_t*& channel : line) {
      // On failure the lines allocated so far stay in place and the rest are null, so
      // startGifDither can release them through finishGifDither.
      channel = static_cast<std::int32_t*>(std::calloc(cells, sizeof(std::int32_t)));
      if (!channel) return false;
    }
  return true;
}

}  // namespace

bool startGifDither(GifDither& dither, int method, NativeReader& reader,
                    const GifPalette& palette, ColourHistogram& histogram) {
  // Clears every pointer, so that finishGifDither works after a partial start. Buffers of an
  // earlier start are forgotten here and have to be released first.
  dither = GifDither{};
  dither.reader = &reader;
  dither.palette = &palette;
  dither.histogram = &histogram;
  dither.width = reader.header.width;
  dither.height = reader.header.height;
  dither.currentLine = -1;
  // The extra byte keeps the size above zero for a width of 0, where malloc might return null
  // without having failed.
  dither.rgb = static_cast<std::uint8_t*>(std::malloc(3 * static_cast<std::size_t>(dither.width) + 1));
  bool allocated = dither.rgb != nullptr;
  if (method == kOrderedDither) {
    dither.indexAt = orderedIndex;
  } else if (method == kNoiseDither) {
    dither.indexAt = noiseIndex;
    dither.random.seed = kNoiseSeed;
  } else {
    dither.indexAt = floydSteinbergIndex;
    allocated = allocated && allocateDiffusionLines(dither);
  }
  if (!allocated) finishGifDither(dither);
  return allocated;
}

void finishGifDither(GifDither& dither) {
  std::free(dither.rgb);
  // Nulling the pointers makes a second call harmless.
  dither.rgb = nullptr;
  for (auto& line : dither.lines)
    for (std::int32_t*& channel : line) {
      std::free(channel);
      channel = nullptr;
    }
}

PixelSource ditherPixelSource(GifDither& dither) {
  // The source points at dither itself, which has to stay in place and unfinished while pixels are
  // pulled.
  return PixelSource{dither.indexAt, &dither, dither.width, dither.height};
}

}  // namespace renderer
