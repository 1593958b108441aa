// Colour tables and Targa headers and pixels as every reader takes them.
#include <gtest/gtest.h>

#include <string>

#include "codecs/colour_table.h"
#include "codecs/targa.h"

namespace codecs {
namespace {

// Keeps the bytes, their description and the stream over them together, so that they live equally
// long.
struct Bytes {
  std::string text;
  MemoryBytes memory;
  ByteStream stream;
  explicit Bytes(std::string bytes) : text(std::move(bytes)) {
    // Points into the member text, which by now holds the bytes; the parameter has been moved
    // from.
    memory = MemoryBytes{reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    openByteStream(stream, memoryByteSource(memory), 0);
  }
};

TEST(ColourTable, EntriesComeInEitherOrderAndTheOthersStay) {
  Bytes input(std::string("\x01\x02\x03\x04\x05\x06", 6));
  ColourMap map;
  // Marks an entry beyond the two that are read, to show that it is left alone.
  map.red[2] = 99;
  map.count = 1;
  ASSERT_TRUE(readColourTable(input.stream, 2, ColourOrder::redGreenBlue, map));
  EXPECT_EQ(map.count, 2);
  EXPECT_EQ(map.red[1], 4);
  EXPECT_EQ(map.blue[1], 6);
  EXPECT_EQ(map.red[2], 99);

  Bytes bgr(std::string("\x01\x02\x03", 3));
  ColourMap swapped;
  ASSERT_TRUE(readColourTable(bgr.stream, 1, ColourOrder::blueGreenRed, swapped));
  EXPECT_EQ(swapped.red[0], 3);
  EXPECT_EQ(swapped.blue[0], 1);
}

TEST(ColourTable, AShortTableKeepsWhatCameAndTheCount) {
  // One whole entry and the red of a second: four entries are asked for, so the read fails with
  // the count still 0.
  Bytes input(std::string("\x01\x02\x03\x04", 4));
  ColourMap map;
  EXPECT_FALSE(readColourTable(input.stream, 4, ColourOrder::redGreenBlue, map));
  EXPECT_EQ(map.red[0], 1);
  EXPECT_EQ(map.red[1], 4);
  EXPECT_EQ(map.count, 0);
}

TEST(Targa, HeaderFieldsAreLittleEndian) {
  // The length is given because the zero bytes would otherwise end the string early.
  const std::string bytes("\x05\x01\x0a\x00\x00\x10\x01\x18\x00\x00\x00\x00\x41\x01\x02\x00\x10\x20", 18);
  Bytes input(bytes + "rest");
  TargaHeader header;
  ASSERT_TRUE(readTargaHeader(input.stream, header));
  EXPECT_EQ(header.idLength, 5);
  EXPECT_EQ(header.mapType, 1);
  EXPECT_EQ(header.imageType, 10);
  EXPECT_EQ(header.mapLength, 0x110);
  // The depth byte 0x18 is 24 bits, three bytes for each of the 0x110 entries.
  EXPECT_EQ(header.mapBytes(), 0x110 * 3);
  EXPECT_EQ(header.width, 0x141);
  EXPECT_EQ(header.height, 2);
  EXPECT_EQ(header.pixelBits, 16);
  EXPECT_TRUE(header.topFirst());
  // One byte short of the 18 that a header takes.
  Bytes shortInput(bytes.substr(0, 17));
  EXPECT_FALSE(readTargaHeader(shortInput.stream, header));
}

TEST(Targa, PixelsBecomeRedGreenBlue) {
  struct Case {
    std::string stored;
    int bytes;
    std::string rgb;
  };
  // In two bytes, low byte first, each colour has five bits with blue lowest: 0x7fff is white and
  // 0x001f pure blue. The fourth byte of a four-byte pixel does not reach the output.
  const Case cases[] = {
      {std::string("\xff\x7f", 2), 2, "\xff\xff\xff"},
      {std::string("\x1f\x00", 2), 2, std::string("\x00\x00\xff", 3)},
      {std::string("\x01\x02\x03", 3), 3, "\x03\x02\x01"},
      {std::string("\x01\x02\x03\x04", 4), 4, "\x03\x02\x01"},
      {std::string("\x07", 1), 1, "\x07"},
  };
  for (const Case& c : cases) {
    std::uint8_t out[3] = {};
    targaPixel(reinterpret_cast<const std::uint8_t*>(c.stored.data()), c.bytes, out);
    // Compares as many bytes as the case expects, which is one for a single-byte pixel.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), c.rgb.size()), c.rgb) << c.bytes;
  }
}

}  // namespace
}  // namespace codecs
