/*
 * Checks the LZW coder by decoding its output with an independent decoder and comparing the
 * pixels. IndexPicture feeds the coder through the PixelSource callback and records whether the
 * pixels were asked for once each and in raster order. referenceDecode also keeps the codes, their
 * widths, the table sizes and the block lengths, so the tests can check the stream's structure as
 * well as its pixels.
 */
#include "renderer/imagefiles/gif_lzw.h"
#include "codecs/byte_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <ostream>
#include <string>
#include <vector>

namespace renderer {
using namespace codecs;

namespace {

using Indices = std::vector<std::uint8_t>;

// A picture that watches its reader: calls counts the requests, and one request out of order
// clears inRasterOrder for good.
struct IndexPicture {
  int width;
  int height;
  Indices indices;
  long calls = 0;
  bool inRasterOrder = true;
};

int indexOfPicture(void* context, int x, int y) {
  auto& picture = *static_cast<IndexPicture*>(context);
  // The number of earlier calls must equal the pixel's raster position: in a picture 3 wide, (1,
  // 2) has to come after exactly 7 calls.
  const long expected = picture.calls++;
  if (expected != static_cast<long>(y) * picture.width + x) picture.inRasterOrder = false;
  return picture.indices[static_cast<std::size_t>(y) * picture.width + x];
}

std::string compress(IndexPicture& picture) {
  std::string bytes;
  codecs::ByteSink sink = codecs::memorySink(bytes);
  // 9 bits leave room for all 256 byte values as roots, with clear at 256 and end at 257, the
  // numbers referenceDecode expects.
  gifLzwCompress(9, sink, PixelSource{indexOfPicture, &picture, picture.width, picture.height});
  return bytes;
}

// A plain decoder of GIF image data with 8-bit roots, kept apart from the renderer's own:
// strings in a vector, widths by the usual rule. It records each code with its width.
struct ReferenceDecoding {
  std::vector<int> codes;
  std::vector<int> widths;
  std::vector<int> tableSizeBefore;  // the decoder's next free code before each code
  Indices pixels;
  std::vector<int> blockLengths;
  bool wellFormed = true;
};

// Works in two passes: the first strips the length bytes and joins the blocks, the second reads
// codes across the former block borders.
ReferenceDecoding referenceDecode(const std::string& data) {
  ReferenceDecoding result;
  std::string joined;
  std::size_t position = 0;
  while (position < data.size()) {
    const int length = static_cast<unsigned char>(data[position++]);
    result.blockLengths.push_back(length);
    // substr cuts an overlong block short without complaint, so the flag is what reports it.
    if (position + length > data.size()) result.wellFormed = false;
    joined += data.substr(position, length);
    position += length;
  }
  std::vector<std::string> table;
  auto restart = [&] {
    table.clear();
    for (int root = 0; root < 256; ++root) table.push_back(std::string(1, char(root)));
    // The two empty strings only occupy 256 and 257, so that the first learned string gets 258.
    table.push_back("");  // clear
    table.push_back("");  // end
  };
  restart();
  int width = 9;
  long bit = 0;
  std::string previous;
  bool havePrevious = false;
  const long totalBits = static_cast<long>(joined.size()) * 8;
  // Fewer bits left than a whole code can only be padding or a cut-off stream, so the loop stops
  // there.
  while (bit + width <= totalBits) {
    int code = 0;
    // The first bit read is the lowest of the code, matching the coder's packing.
    for (int k = 0; k < width; ++k, ++bit)
      if (static_cast<unsigned char>(joined[bit / 8]) >> (bit % 8) & 1) code |= 1 << k;
    result.codes.push_back(code);
    result.widths.push_back(width);
    result.tableSizeBefore.push_back(static_cast<int>(table.size()));
    if (code == 256) {
      restart();
      width = 9;
      // The first code after a clear has no predecessor, so it adds no string.
      havePrevious = false;
      continue;
    }
    if (code == 257) break;
    std::string entry;
    if (code < static_cast<int>(table.size())) {
      entry = table[code];
    } else if (code == static_cast<int>(table.size()) && havePrevious) {
      entry = previous + previous[0];
    } else {
      result.wellFormed = false;
      break;
    }
    // Each string is completed by the first pixel of the following code, so this table lags one
    // code behind the coder's.
    if (havePrevious && table.size() < 4096) table.push_back(previous + entry[0]);
    // With 512 strings the codes 0 to 511 are taken, so the next code is read with 10 bits. At 12
    // bits the width stays until a clear.
    if (table.size() == (1u << width) && width < 12) ++width;
    result.pixels.insert(result.pixels.end(), entry.begin(), entry.end());
    previous = entry;
    havePrevious = true;
  }
  return result;
}

IndexPicture randomPicture(int width, int height, int colours, unsigned seed) {
  // The standard fixes the sequence of mt19937 for a seed, so the pictures are the same on every
  // platform.
  std::mt19937 generator(seed);
  IndexPicture picture{width, height, {}};
  // colours may be at most 256, or the cast to a byte would fold the values.
  for (long k = 0; k < static_cast<long>(width) * height; ++k)
    picture.indices.push_back(static_cast<std::uint8_t>(generator() % colours));
  return picture;
}

struct PictureCase {
  const char* name;
  IndexPicture picture;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const PictureCase& value, std::ostream* out) { *out << value.name; }

class LzwRoundTrip : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LzwRoundTrip, TheReferenceDecoderGetsThePixelsBack) {
  // A copy, because the parameter is const and the callback writes its counters into the picture.
  IndexPicture picture = GetParam().picture;
  const ReferenceDecoding decoded = referenceDecode(compress(picture));
  EXPECT_TRUE(decoded.wellFormed);
  EXPECT_EQ(decoded.pixels, picture.indices);
  EXPECT_EQ(decoded.codes.front(), 256);
  EXPECT_EQ(decoded.codes.back(), 257);
  EXPECT_TRUE(picture.inRasterOrder);
  EXPECT_EQ(picture.calls, static_cast<long>(picture.width) * picture.height);
}

IndexPicture flatPicture(int width, int height, std::uint8_t index) {
  return IndexPicture{width, height, Indices(static_cast<std::size_t>(width) * height, index)};
}

IndexPicture rampPicture(int width, int height) {
  IndexPicture picture{width, height, {}};
  // The sum wraps after 255: pixel (255, 1) is 0 again.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.indices.push_back(static_cast<std::uint8_t>((x + y) & 0xff));
  return picture;
}

// The one-pixel case never enters the coder's matching loop and writes only the final prefix. The
// case names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Pictures, LzwRoundTrip,
    ::testing::Values(PictureCase{"OnePixel", flatPicture(1, 1, 77)},
                      PictureCase{"FlatLargeManyClears", flatPicture(1920, 1080, 0)},
                      PictureCase{"Ramp", rampPicture(300, 200)},
                      PictureCase{"NoiseOf256", randomPicture(640, 480, 256, 1)},
                      PictureCase{"NoiseOfTwoWithZeros", randomPicture(500, 300, 2, 2)},
                      PictureCase{"NoiseOfFive", randomPicture(333, 77, 5, 3)}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Neither pixel nor division by the zero width may occur here; the stream is just two 9-bit codes.
TEST(LzwCoder, AnEmptyPictureIsAClearAndAnEnd) {
  IndexPicture picture{0, 0, {}};
  const ReferenceDecoding decoded = referenceDecode(compress(picture));
  EXPECT_EQ(decoded.codes, (std::vector<int>{256, 257}));
  EXPECT_EQ(picture.calls, 0);
}

TEST(LzwCoder, SubBlocksHold254BytesButTheLast) {
  // Noise hardly compresses, so 20000 pixels are sure to fill several blocks.
  IndexPicture picture = randomPicture(200, 100, 256, 4);
  const ReferenceDecoding decoded = referenceDecode(compress(picture));
  ASSERT_GT(decoded.blockLengths.size(), 2u);
  for (std::size_t k = 0; k + 1 < decoded.blockLengths.size(); ++k)
    EXPECT_EQ(decoded.blockLengths[k], 254) << k;
  // A last block of length 0 would end the image data early.
  EXPECT_GT(decoded.blockLengths.back(), 0);
  EXPECT_LE(decoded.blockLengths.back(), 254);
}

TEST(LzwCoder, AFullTableIsFollowedByTheClearCodeAndNineBitCodes) {
  // The table fills after 3838 new strings, 258 to 4095, and noise yields a new one every pixel or
  // two, so 10000 pixels go well past that.
  IndexPicture picture = randomPicture(100, 100, 256, 5);
  const ReferenceDecoding decoded = referenceDecode(compress(picture));
  ASSERT_TRUE(decoded.wellFormed);
  ASSERT_EQ(decoded.pixels, picture.indices);
  // The code after which the decoder's table is full (4095 assigned) is the last before the
  // clear code.
  std::size_t clearAt = 0;
  // Starts at 1 because code 0 of the stream is the opening clear.
  for (std::size_t k = 1; k < decoded.codes.size(); ++k)
    if (decoded.codes[k] == 256) {
      clearAt = k;
      break;
    }
  ASSERT_GT(clearAt, 0u) << "the table never filled";
  EXPECT_EQ(decoded.tableSizeBefore[clearAt], 4096);
  EXPECT_LT(decoded.tableSizeBefore[clearAt - 1], 4096);
  EXPECT_EQ(decoded.widths[clearAt], 12);
  EXPECT_NE(decoded.codes[clearAt - 1], 256);
  // The width would grow again only after 254 new strings, when the table reaches 512, so these 49
  // codes are well within the 9-bit stretch.
  for (std::size_t k = clearAt + 1; k < clearAt + 50; ++k) EXPECT_EQ(decoded.widths[k], 9) << k;
}

}  // namespace

}  // namespace renderer
