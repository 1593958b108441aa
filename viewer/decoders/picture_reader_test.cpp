/*
 * Checks how a reader is chosen and how a decode ends, by running small pictures built in memory.
 * The first tests call the format functions directly with hand-made leading bytes and names. The
 * later ones go through decodePicture, either with the shared helpers of readertest or with a sink
 * that stops on request, and then look at the result, the delivered rows and the calls the sink
 * received.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "viewer/decoders/reader_testing.h"

namespace viewer {

namespace {

TEST(PictureStream, FormatByFirstByte) {
  EXPECT_EQ(pictureFormatOf(0), PictureFormat::targa);
  EXPECT_EQ(pictureFormatOf('G'), PictureFormat::gif);
  EXPECT_EQ(pictureFormatOf('P'), PictureFormat::ppm);
  EXPECT_EQ(pictureFormatOf(0xFF), PictureFormat::jpeg);
  // The comparison is case-sensitive, so a lower-case letter falls through to JPEG.
  EXPECT_EQ(pictureFormatOf('g'), PictureFormat::jpeg);
}

// The first byte decides alone only for 0 (Targa); then the extension, then the signature.
TEST(PictureStream, ReaderByFirstByteThenNameThenSignature) {
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  // A Targa whose identification field is 26 bytes long: its first byte is no signature.
  std::string targaWithId(18, '\0');
  // With 26 in front, the match must come from the other fields: colour map type 0 (left by the
  // fill), image type 2 and 24 bits per pixel. All 18 bytes are needed, or the Targa check refuses
  // the probe.
  targaWithId[0] = 26;
  targaWithId[2] = 2;
  targaWithId[16] = 24;
  struct Case {
    std::string first;
    const char* name;
    PictureFormat format;
  };
  // Strings holding zero bytes are built with an explicit length, since a plain literal would end
  // at the first zero. The first case shows a leading 0 overriding even a ".gif" name, while
  // "GIF89a" as "photo.jpg" shows the name overriding the signature.
  const Case cases[] = {
      {std::string("\0\0\2", 3), "picture.gif", PictureFormat::targa},
      {targaWithId, "bois.tga", PictureFormat::targa},
      {targaWithId, "BOIS.TGA", PictureFormat::targa},
      {targaWithId, "bois", PictureFormat::targa},
      {targaWithId, nullptr, PictureFormat::targa},
      {"GIF89a", "photo.jpg", PictureFormat::jpeg},
      {png, "rendu.png", PictureFormat::png},
      {png, "rendu.PNG", PictureFormat::png},
      {png, "rendu", PictureFormat::png},
      {png, "rendu.gif", PictureFormat::gif},
      {"GIF87a", "sans", PictureFormat::gif},
      {"P6\n4 2", "sans", PictureFormat::ppm},
      {"P3\n4 2", "image.pgm", PictureFormat::ppm},
      {std::string("\xff\xd8\xff\xe0", 4), "sans", PictureFormat::jpeg},
      {"Gxxxxxxx", "sans", PictureFormat::gif},   // no signature: the first byte as before
      {"Pxxxxxxx", "sans", PictureFormat::ppm},
      {"xxxxxxxx", "sans", PictureFormat::jpeg},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choosePictureFormat(reinterpret_cast<const std::uint8_t*>(c.first.data()),
                                  static_cast<int>(c.first.size()), c.name),
              c.format)
        << (c.name ? c.name : "(no name)") << " " << c.first.substr(0, 4);
  }
}

TEST(DecodePicture, ATargaWithAnIdentificationFieldIsReadAsTarga) {
  // 2 x 1 true colour, top first, with a 3-byte identification field.
  std::string bytes(18, '\0');
  bytes[0] = 3;
  bytes[2] = 2;
  // Width and height are 16-bit little-endian fields, so setting their low bytes to 2 and 1 is
  // enough.
  bytes[12] = 2;
  bytes[14] = 1;
  bytes[16] = 24;
  bytes[17] = 0x20;
  bytes += "abc";
  bytes += std::string("\x01\x02\x03\x04\x05\x06", 6);
  // One name has the extension and the other leaves the choice to the signature; both must reach
  // the Targa reader.
  for (const char* name : {"id.tga", "id"}) {
    const readertest::Decoded decoded =
        readertest::decodeBytes(bytes, {}, kViewerTraceLevel, nullptr, name);
    ASSERT_FALSE(decoded.result.failed) << name << ": " << decoded.result.error.text;
    EXPECT_EQ(decoded.result.header.format, PictureFormat::targa) << name;
    // Targa stores blue, green, red. Once the three identification bytes are skipped, the second
    // pixel is 4, 5, 6 in the file and comes out as 6, 5, 4.
    EXPECT_EQ(decoded.pixel(1, 0), (std::vector<int>{6, 5, 4})) << name;
  }
}

TEST(DecodePicture, EmptyFile) {
  const readertest::Decoded decoded = readertest::decodeBytes("");
  EXPECT_TRUE(decoded.result.failed);
  EXPECT_STREQ(decoded.result.error.text, picturetext::kEmptyFile);
  EXPECT_FALSE(decoded.result.sawHeader);
}

TEST(DecodePicture, FirstByteIsReadAgainByTheReader) {
  // The reader needs the whole "P5" to accept the file, so this fails if the byte taken to detect
  // an empty stream isn't put back. The two raw bytes after the header form the only row.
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
  // The counter is compared before it goes up, so rows includes the call that stops the picture.
  return sink.rows++ == sink.stopAtRow ? "E" : nullptr;
}

void markEnd(void* context) { static_cast<StoppingSink*>(context)->ended = true; }

// The unset routines stay null and are skipped by the decoder. The stream and its memory are
// local, which is fine because the returned result carries its own copy of the error text.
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
  // With stopAtRow = 1, row 0 passes and row 1 returns the message, making two calls; the third
  // row is never offered and the end routine isn't called.
  EXPECT_EQ(atRow.rows, 2);
  EXPECT_FALSE(atRow.ended);

  // The default of -1 stops at output start, before any row is read.
  StoppingSink atStart;
  const DecodeResult early = decodeWithStop(atStart, picture);
  EXPECT_TRUE(early.failed);
  EXPECT_STREQ(early.error.text, "");
  EXPECT_EQ(atStart.rows, 0);
  EXPECT_FALSE(atStart.ended);
}

}  // namespace

}  // namespace viewer
