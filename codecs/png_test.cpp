// The PNG writer and reader over the shared sinks and streams: a round trip, a sink that fails
// partway, and the failures libpng's error exit comes back with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/png_reader.h"
#include "codecs/png_writer.h"

namespace codecs {
namespace {

// An "F" in red on blue, odd in both sides.
std::vector<std::uint8_t> letter(int width, int height) {
  // Three bytes per pixel with no padding between rows, top row first: the layout writePngRow
  // takes and readPng gathers.
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // For 7 × 5 the red pixels are column 1 from row 1 down, row 1 from column 1 on, and the
      // single pixel at row 2, column 2 (5 / 2 = 2).
      const bool on = (x == 1 && y > 0) || (y == 1 && x > 0) || (y == height / 2 && x == 2);
      rgb.push_back(on ? 230 : 18);
      rgb.push_back(on ? 30 : 40);
      rgb.push_back(on ? 12 : 205);
    }
  return rgb;
}

// Runs a whole writing: start, one call per row, finish, close. A writer that cannot start is
// noted as a failed expectation and the bytes come back as they stand, so the caller goes on.
std::string writePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
  std::string bytes;
  ByteSink sink = memorySink(bytes);
  const PngText texts[] = {{"Title", "lettre"}, {"Software", "test"}};
  PngWriter* writer = startPngWriter(sink, width, height, texts, 2);
  EXPECT_NE(writer, nullptr);
  if (!writer) return bytes;
  // Row y starts at byte 3 × width × y: for a width of 7, row 2 starts at byte 42.
  for (int y = 0; y < height; ++y) EXPECT_TRUE(writePngRow(*writer, rgb.data() + 3 * width * y));
  EXPECT_TRUE(finishPngWriter(*writer));
  closePngWriter(writer);
  return bytes;
}

// The outcome of one reading. After a failure partway, rgb still holds the rows that came before
// it.
struct Read {
  bool header = false;
  PngPicture picture;
  std::vector<std::uint8_t> rgb;
  PngFailure failure = PngFailure::none;
};

// The source points into bytes without a copy here, so the string has to stay alive and unchanged
// until the reader is closed.
Read readPng(const std::string& bytes) {
  MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  ByteStream stream;
  openByteStream(stream, memoryByteSource(memory), 0);
  Read read;
  PngReader* reader = openPngReader(stream, PngHooks{});
  read.header = readPngHeader(*reader, read.picture);
  if (read.header) {
    // Sized for red, green, blue rows, the kind the writer makes.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(read.picture.width) * 3);
    // The first row refused ends the loop before anything of it is added to rgb.
    for (int y = 0; y < read.picture.height && readPngRow(*reader, row.data()); ++y)
      read.rgb.insert(read.rgb.end(), row.begin(), row.end());
  }
  // The failure has to be taken while the reader still exists, so before the closing.
  read.failure = pngFailure(*reader);
  closePngReader(reader);
  return read;
}

// The sides differ, so width and height exchanged on the way would show.
TEST(Png, WhatTheWriterWritesTheReaderReadsBack) {
  const std::vector<std::uint8_t> rgb = letter(7, 5);
  const std::string bytes = writePng(7, 5, rgb);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The length is given because the key ends in a zero byte that would otherwise cut the string: 4
  // + 5 + 1 + 6 = 16.
  EXPECT_NE(bytes.find(std::string("tEXtTitle\0lettre", 16)), std::string::npos);
  const Read read = readPng(bytes);
  ASSERT_TRUE(read.header);
  EXPECT_EQ(read.picture.width, 7);
  EXPECT_EQ(read.picture.height, 5);
  EXPECT_EQ(read.picture.pixels, PngPixels::rgb);
  EXPECT_EQ(read.rgb, rgb);
  EXPECT_EQ(read.failure, PngFailure::none);
}

struct Limited {
  std::size_t room;
  std::size_t written = 0;
};

// A block that does not fit is refused whole and leaves written as it was.
bool intoLimitedRoom(void* context, const std::uint8_t*, std::size_t count) {
  auto& limited = *static_cast<Limited*>(context);
  if (limited.written + count > limited.room) return false;
  limited.written += count;
  return true;
}

// A sink that fails comes back as a false result wherever libpng met it, never as a crash.
TEST(Png, ASinkThatFailsEndsTheWriterAtAnyPoint) {
  // Noise, so that the compressed picture stays near its 12 KB.
  std::vector<std::uint8_t> rgb(3 * 64 * 64);
  // A fixed start gives the same noise on each run. The unsigned product wraps by definition, and
  // the byte is taken from bit 16 up because the low bits of such a generator repeat quickly.
  unsigned state = 1962;
  for (std::uint8_t& byte : rgb) byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
  // Room 10 holds the 8-byte signature but not the 25-byte header chunk after it; 60 holds both.
  for (const std::size_t room : {std::size_t(0), std::size_t(10), std::size_t(60), std::size_t(200),
                                 std::size_t(6000)}) {
    Limited limited{room};
    ByteSink sink = routineSink(intoLimitedRoom, &limited);
    PngWriter* writer = startPngWriter(sink, 64, 64, nullptr, 0);
    // The failure may already come in the start, which then gives null; closePngWriter accepts
    // that.
    bool whole = writer != nullptr;
    for (int y = 0; y < 64 && whole; ++y) whole = writePngRow(*writer, rgb.data() + 3 * 64 * y);
    if (whole) whole = finishPngWriter(*writer);
    closePngWriter(writer);
    EXPECT_FALSE(whole) << room;
    EXPECT_TRUE(sink.failed) << room;
  }
}

// A file too short for the signature counts as not PNG; one that ends after it counts as ended
// early.
TEST(Png, FailuresAreToldByKind) {
  const std::string good = writePng(7, 5, letter(7, 5));
  std::string damaged = good;
  // Skips the four letters of the chunk type and two data bytes, then flips one bit, so the chunk
  // no longer agrees with its checksum.
  damaged[good.find("IDAT") + 6] ^= 0x40;
  struct Case {
    const char* what;
    std::string bytes;
    PngFailure failure;
  };
  // The 20 bytes cut off are the 12 of the end chunk and the last 8 of the chunk before it.
  const Case cases[] = {
      {"empty", "", PngFailure::notPng},
      {"other signature", "\x89PNX\r\n\x1a\n0000", PngFailure::notPng},
      {"signature only", good.substr(0, 8), PngFailure::prematureEnd},
      {"cut", good.substr(0, good.size() - 20), PngFailure::prematureEnd},
      {"damaged", damaged, PngFailure::damaged},
  };
  for (const Case& c : cases) EXPECT_EQ(readPng(c.bytes).failure, c.failure) << c.what;
}

}  // namespace
}  // namespace codecs
