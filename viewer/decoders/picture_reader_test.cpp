#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "viewer/decoders/reader_testing.h"

namespace {

TEST(PictureStream, FormatByFirstByte) {
  EXPECT_EQ(pictureFormatOf(0), PictureFormat::targa);
  EXPECT_EQ(pictureFormatOf('G'), PictureFormat::gif);
  EXPECT_EQ(pictureFormatOf('P'), PictureFormat::ppm);
  EXPECT_EQ(pictureFormatOf(0xFF), PictureFormat::jpeg);
  EXPECT_EQ(pictureFormatOf('g'), PictureFormat::jpeg);
}

TEST(DecodePicture, EmptyFile) {
  const readertest::Decoded decoded = readertest::decodeBytes("");
  EXPECT_TRUE(decoded.result.failed);
  EXPECT_STREQ(decoded.result.error.text, picturetext::kEmptyFile);
  EXPECT_FALSE(decoded.result.sawHeader);
}

TEST(DecodePicture, FirstByteIsReadAgainByTheReader) {
  const readertest::Decoded decoded = readertest::decodeBytes("P5 2 1 255\n\x07\x09");
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.result.header.format, PictureFormat::ppm);
  EXPECT_EQ(decoded.rows[0], (std::vector<std::uint8_t>{7, 9}));
}

// A sink that ends the picture at a chosen point, as the display does for Esc.
struct StoppingSink {
  int stopAtRow = -1;  // -1 = at output start
  int rows = 0;
  bool ended = false;
};

const char* stopAtStart(void* context, const PictureOutput&) {
  return static_cast<StoppingSink*>(context)->stopAtRow < 0 ? "" : nullptr;
}

const char* stopAtRow(void* context, const std::uint8_t*, int) {
  auto& sink = *static_cast<StoppingSink*>(context);
  return sink.rows++ == sink.stopAtRow ? "E" : nullptr;
}

void markEnd(void* context) { static_cast<StoppingSink*>(context)->ended = true; }

DecodeResult decodeWithStop(StoppingSink& stopping, const std::string& bytes) {
  PictureSink sink;
  sink.context = &stopping;
  sink.startOutput = stopAtStart;
  sink.row = stopAtRow;
  sink.endOutput = markEnd;
  codecs::MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0};
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::memoryByteSource(memory), 64);
  return decodePicture(stream, sink);
}

TEST(DecodePicture, SinkMessagesEndThePicture) {
  const std::string picture = "P2 2 3 255\n1 2 3 4 5 6";
  StoppingSink atRow;
  atRow.stopAtRow = 1;
  const DecodeResult escape = decodeWithStop(atRow, picture);
  EXPECT_TRUE(escape.failed);
  EXPECT_STREQ(escape.error.text, "E");
  EXPECT_EQ(atRow.rows, 2);
  EXPECT_FALSE(atRow.ended);

  StoppingSink atStart;
  const DecodeResult early = decodeWithStop(atStart, picture);
  EXPECT_TRUE(early.failed);
  EXPECT_STREQ(early.error.text, "");
  EXPECT_EQ(atStart.rows, 0);
  EXPECT_FALSE(atStart.ended);
}

}  // namespace
