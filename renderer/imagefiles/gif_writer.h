#pragma once
// The 256-colour GIF87a export of the native picture.
#include "renderer/imagefiles/exports.h"
#include "codecs/byte_sink.h"
#include "renderer/imagefiles/gif_lzw.h"
#include "renderer/imagefiles/gif_palette.h"

namespace renderer {
using namespace codecs;

// Reads base + ".kld" (twice: once to count its colours, once for its pixels) and writes
// base + ".gif" with the palette method (1 median cut, 2 popularity, 3 grey ramp, other
// values popularity) and the dithering method (1 Floyd-Steinberg, 2 ordered, 3 noise, other
// values Floyd-Steinberg). The label is the format's name as the driver printed it. A file
// that cannot be created or written, or a lack of memory, stops the run with its message.
ExportStatus exportGif(const char* base, const char* label, int paletteMethod, int ditherMethod);

// The whole GIF stream of one image: header, the palette as its global colour table, the
// image descriptor and its LZW data, the trailer.
void writeGifStream(codecs::ByteSink& sink, const GifPalette& palette, const PixelSource& pixels);

}  // namespace renderer
