// Sun raster, standard type, 24 bits: blue, green, red per pixel, each line padded to an
// even number of bytes as the format requires.
#include "renderer/imagefiles/export_run.h"
#include "codecs/byte_sink.h"

namespace renderer {
using namespace codecs;

namespace {

constexpr std::uint32_t kSunMagic = 0x59A66A95;

std::uint32_t paddedLineBytes(int width) {
  const std::uint32_t bytes = 3u * std::uint32_t(width);
  return bytes + (bytes & 1u);
}

void writeSunHeader(codecs::ByteSink& sink, const NativeHeader& header) {
  codecs::putBigEndian32(sink, kSunMagic);
  codecs::putBigEndian32(sink, std::uint32_t(header.width));
  codecs::putBigEndian32(sink, std::uint32_t(header.height));
  codecs::putBigEndian32(sink, 24);
  codecs::putBigEndian32(sink, std::uint32_t(header.height) * paddedLineBytes(header.width));
  codecs::putBigEndian32(sink, 1);  // standard type
  codecs::putBigEndian32(sink, 0);  // no colour map
  codecs::putBigEndian32(sink, 0);
}

void writeSunLine(codecs::ByteSink& sink, const std::uint8_t* rgb, int width, int, std::uint8_t* bgr) {
  for (int x = 0; x < width; ++x) {
    bgr[3 * x] = rgb[3 * x + 2];
    bgr[3 * x + 1] = rgb[3 * x + 1];
    bgr[3 * x + 2] = rgb[3 * x];
  }
  const std::uint32_t lineBytes = 3u * std::uint32_t(width);
  codecs::putBytes(sink, bgr, lineBytes);
  if (paddedLineBytes(width) != lineBytes) codecs::putByte(sink, 0);
}

constexpr ExportFormat kSunRaster = {".ras", 3, writeSunHeader, writeSunLine, nullptr};

}  // namespace

ExportStatus exportSunRaster(const char* base) { return runExport(base, kSunRaster, 1); }

}  // namespace renderer
