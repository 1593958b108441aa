// ZSoft PCX version 5: three 8-bit planes per line, red, green, blue, each run-length coded.
#include "renderer/imagefiles/pcx.h"
#include "codecs/byte_sink.h"

#include "renderer/imagefiles/export_run.h"

namespace renderer {
using namespace codecs;

namespace {

// A pair's first byte keeps its two top bits set as a mark, so six bits are left for the count: 0
// to 63.
constexpr std::size_t kLongestPcxPair = 63;

void writePcxHeader(codecs::ByteSink& sink, const NativeHeader& header) {
  codecs::putByte(sink, 10);  // ZSoft
  codecs::putByte(sink, 5);   // version
  codecs::putByte(sink, 1);   // run-length coding
  codecs::putByte(sink, 8);   // bits per pixel and plane
  codecs::putLittleEndian16(sink, 0);
  codecs::putLittleEndian16(sink, 0);
  // The window's corners are inclusive: a picture 320 pixels wide stores 319 here, after the two
  // zeros of its upper left corner.
  codecs::putLittleEndian16(sink, std::uint16_t(header.width - 1));
  codecs::putLittleEndian16(sink, std::uint16_t(header.height - 1));
  codecs::putLittleEndian16(sink, 0);  // dots per inch
  codecs::putLittleEndian16(sink, 0);
  codecs::putZeros(sink, 48);          // colour map
  codecs::putByte(sink, 0);
  codecs::putByte(sink, 3);            // planes
  codecs::putLittleEndian16(sink, std::uint16_t(header.width));  // bytes per plane line
  codecs::putLittleEndian16(sink, 0);
  codecs::putZeros(sink, 58);
}

// The same plane buffer serves all three channels in turn, so it needs only width bytes; its old
// content is lost.
void writePcxLine(codecs::ByteSink& sink, const std::uint8_t* rgb, int width, int, std::uint8_t* plane) {
  for (int channel = 0; channel < 3; ++channel) {
    for (int x = 0; x < width; ++x) plane[x] = rgb[3 * x + channel];
    encodePcxPlane(sink, plane, std::size_t(width));
  }
}

constexpr ExportFormat kPcx = {".pcx", 1, writePcxHeader, writePcxLine, nullptr};

}  // namespace

void encodePcxPlane(codecs::ByteSink& sink, const std::uint8_t* bytes, std::size_t count) {
  std::size_t i = 0;
  while (i < count) {
    std::size_t repeats = 0;
    // Counts equal neighbours, not bytes: a run of n gives n - 1, and j + 1 < count keeps the
    // comparison inside the plane.
    for (std::size_t j = i; j + 1 < count && bytes[j] == bytes[j + 1]; ++j) {
      if (++repeats == kLongestPcxPair) break;
    }
    if (repeats >= 1) {
      codecs::putByte(sink, std::uint8_t(0xC0 | repeats));
      codecs::putByte(sink, bytes[i]);
      // Steps onto the byte not yet covered, which may open another pair: 100 equal bytes become
      // pairs of 63 and 36, then one single byte.
      i += repeats;
      continue;
    }
    // Written bare, such a byte would be read as the count of a pair and swallow the byte after
    // it.
    if (bytes[i] >= 0xC0) codecs::putByte(sink, 0xC1);
    codecs::putByte(sink, bytes[i]);
    ++i;
  }
}

ExportStatus exportPcx(const char* base) { return runExport(base, kPcx, 1); }

}  // namespace renderer
