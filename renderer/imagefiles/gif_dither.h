#pragma once
// The three pixel sources of the GIF export: each reads the native picture line by line and
// gives the palette index of every pixel, spreading the palette's error in its own way.
#include <cstdint>

#include "renderer/imagefiles/colour_histogram.h"
#include "renderer/imagefiles/gif_lzw.h"
#include "renderer/imagefiles/gif_palette.h"
#include "renderer/imagefiles/native_picture.h"
#include "renderer/scene/random.h"

namespace renderer {

enum GifDitherMethod { kFloydSteinberg = 1, kOrderedDither = 2, kNoiseDither = 3 };

constexpr std::uint32_t kNoiseSeed = 1962;

struct GifDither {
  NativeReader* reader;
  const GifPalette* palette;
  ColourHistogram* histogram;
  int width;
  int height;
  int (*indexAt)(void* context, int x, int y);  // the method's routine
  int currentLine;          // the line the pixels come from, -1 before the first
  std::uint8_t* rgb;        // one line as read: red, green, blue per pixel
  // Error diffusion: two lines of red, green and blue values (width + 1 each); the line being
  // given out, whose red cells hold the chosen indices, and the next line collecting errors.
  std::int32_t* lines[2][3];
  int current;              // which of the two lines is the current one
  RandomGenerator random;   // the noise method's draws
};

// Prepares the source of the method (1 Floyd-Steinberg, 2 ordered, 3 noise; any other value
// Floyd-Steinberg) over an open reader. Allocates its buffers here, so that a lack of memory
// shows before the GIF stream starts: false then, with nothing left allocated. The noise
// source seeds its generator with 1962.
bool startGifDither(GifDither& dither, int method, NativeReader& reader,
                    const GifPalette& palette, ColourHistogram& histogram);
void finishGifDither(GifDither& dither);

PixelSource ditherPixelSource(GifDither& dither);

}  // namespace renderer
