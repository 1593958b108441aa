#include "renderer/imagefiles/gif_writer.h"
#include "codecs/byte_sink.h"

#include <cstdio>
#include <memory>
#include <new>

#include "platform/textscreen.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/run_state.h"
#include "renderer/imagefiles/colour_histogram.h"
#include "renderer/imagefiles/export_run.h"
#include "renderer/imagefiles/gif_dither.h"
#include "renderer/imagefiles/native_picture.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {
using namespace codecs;

namespace {

constexpr std::uint8_t kScreenFlags = 0xF7;  // global table of 256 entries, 8-bit colour
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr int kMinimumCodeSize = 8;

// What one conversion holds besides its files: about 70 KB, so it lives on the heap.
struct GifConversion {
  ColourHistogram histogram;
  GifPalette palette;
  GifDither dither;
  NativeReader reader;
};

[[noreturn]] void stopOutOfMemory() {
  platform::printStandardOutput("\nMémoire RAM insuffisante !\n");
  fatalStop(1);
}

// Counts every colour of the picture, one run of equal pixels at a time.
void countPictureColours(NativeReader& reader, ColourHistogram& histogram, std::uint8_t* rgb) {
  const int width = reader.header.width;
  for (int y = 0; y < reader.header.height; ++y) {
    readNativeLine(reader, rgb);
    for (int x = 0; x < width;) {
      const std::uint8_t* pixel = rgb + 3 * x;
      int end = x + 1;
      while (end < width && rgb[3 * end] == pixel[0] && rgb[3 * end + 1] == pixel[1] &&
             rgb[3 * end + 2] == pixel[2])
        ++end;
      countColour(histogram, pixel[0] >> 2, pixel[1] >> 2, pixel[2] >> 2,
                  static_cast<unsigned long>(end - x));
      x = end;
    }
  }
}

// Stage 1: false when the native picture cannot be read.
bool countNativeColours(const char* nativeName, GifConversion& conversion) {
  NativeReader& reader = conversion.reader;
  if (!openNativeReader(reader, nativeName)) return false;
  const std::size_t lineBytes = 3 * static_cast<std::size_t>(reader.header.width) + 1;
  std::unique_ptr<std::uint8_t[]> rgb(new (std::nothrow) std::uint8_t[lineBytes]);
  if (!rgb) {
    closeNativeReader(reader);
    stopOutOfMemory();
  }
  countPictureColours(reader, conversion.histogram, rgb.get());
  closeNativeReader(reader);
  return true;
}

void releaseConversion(GifConversion& conversion) {
  finishGifDither(conversion.dither);
  closeNativeReader(conversion.reader);
  releaseHistogram(conversion.histogram);
}

}  // namespace

void writeGifStream(codecs::ByteSink& sink, const GifPalette& palette, const PixelSource& pixels) {
  const auto width = static_cast<std::uint16_t>(pixels.width);
  const auto height = static_cast<std::uint16_t>(pixels.height);
  codecs::putBytes(sink, reinterpret_cast<const std::uint8_t*>("GIF87a"), 6);
  codecs::putLittleEndian16(sink, width);
  codecs::putLittleEndian16(sink, height);
  codecs::putByte(sink, kScreenFlags);
  codecs::putByte(sink, 0);  // background colour index
  codecs::putByte(sink, 0);  // pixel aspect ratio
  codecs::putBytes(sink, &palette.eight[0][0], sizeof palette.eight);
  codecs::putByte(sink, kImageSeparator);
  codecs::putLittleEndian16(sink, 0);
  codecs::putLittleEndian16(sink, 0);
  codecs::putLittleEndian16(sink, width);
  codecs::putLittleEndian16(sink, height);
  codecs::putByte(sink, 0);  // no local table, not interlaced
  codecs::putByte(sink, kMinimumCodeSize);
  gifLzwCompress(kMinimumCodeSize + 1, sink, pixels);
  codecs::putByte(sink, 0);  // block terminator
  codecs::putByte(sink, kTrailer);
}

ExportStatus exportGif(const char* base, const char* label, int paletteMethod, int ditherMethod) {
  const ExportNames names = exportNames(base, ".gif");

  std::unique_ptr<GifConversion> conversion(new (std::nothrow) GifConversion{});
  if (!conversion) stopOutOfMemory();
  if (paletteNeedsHistogram(paletteMethod) && !countNativeColours(names.native, *conversion)) {
    reportMissingNative(names.native);
    return ExportStatus::nativeMissing;
  }
  chooseGifPalette(paletteMethod, conversion->histogram, conversion->palette);

  NativeReader& reader = conversion->reader;
  if (!openNativeReader(reader, names.native)) {
    releaseConversion(*conversion);
    reportMissingNative(names.native);
    return ExportStatus::nativeMissing;
  }
  if (!startGifDither(conversion->dither, ditherMethod, reader, conversion->palette,
                      conversion->histogram)) {
    releaseConversion(*conversion);
    stopOutOfMemory();
  }
  ExportOutput output;
  if (!openExportOutput(output, names.output)) {
    releaseConversion(*conversion);
    return ExportStatus::writeFailed;
  }

  // From here on a colour whose node cannot be had is looked up again each time.
  conversion->histogram.pool.failureIsSoft = true;
  writeGifStream(output.sink, conversion->palette, ditherPixelSource(conversion->dither));
  releaseConversion(*conversion);
  // Like every export, a failed GIF leaves no file behind and the report in place.
  return finishExportOutput(output);
}

}  // namespace renderer
