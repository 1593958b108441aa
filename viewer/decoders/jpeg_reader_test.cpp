/*
 * Checks the JPEG reader and its memory limits by decoding files that cjpeg makes on the spot and
 * comparing rows with djpeg's, so those expected pixels follow the installed library instead of
 * being stored here. Helpers write a source picture, run the tool and read the reference back;
 * decoding goes through readertest or, where a test must look on while rows arrive, through a sink
 * built below. The later tests change process-wide state (TMP, TEMP, JPEGMEM, the free disk size,
 * the termination signal), which has to be put back before the next test. The limits are read when
 * a picture is opened, so a setting must be in place before its decode starts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/process.h"
#include "tests/support/testing.h"
#include "viewer/decoders/jpeg_memory.h"
#include "viewer/decoders/reader_testing.h"
#include "viewer/decoders/ycbcr_to_rgb.h"

namespace viewer {

namespace {

using readertest::Decoded;
using readertest::Picture;

bool haveJpegTools() { return readertest::toolExists("cjpeg") && readertest::toolExists("djpeg"); }

// The picture as RGB or grey through the colour map, in the layout of a netpbm file.
Picture picturePixels(const Decoded& decoded) {
  Picture picture;
  picture.width = decoded.output.width;
  picture.height = decoded.output.height;
  // A mapped picture reports one component, the index, but its pixels are compared as colours,
  // hence three channels here.
  picture.channels = decoded.output.colourMapped ? 3 : decoded.output.components;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      for (const int value : decoded.pixel(x, y))
        picture.pixels.push_back(static_cast<std::uint8_t>(value));
  return picture;
}

// Makes f.jpg from the "F" picture with cjpeg's options.
void makeJpeg(const std::string& cjpegOptions, int channels = 3) {
  // 21 x 14 is a multiple of neither 8 nor 16, so the right and bottom blocks are partly padding
  // and the cropping of rows is tested as well.
  readertest::writePnm("f.pnm", readertest::fPicture(21, 14, channels));
  // A failed ASSERT leaves this helper but not the test that called it; the test then goes on and
  // fails at its decode.
  ASSERT_TRUE(readertest::run("cjpeg " + cjpegOptions + " -outfile f.jpg f.pnm"));
}

// djpeg's exit status says "warnings" for a damaged file, whose rows are still written.
Picture djpeg(const std::string& options, const std::string& file = "f.jpg") {
  // Without this, a djpeg run that wrote nothing would leave the previous reference in place and
  // the comparison could pass against the wrong picture.
  std::remove("ref.pnm");
  readertest::run("(djpeg " + options + " -pnm -outfile ref.pnm " + file + ")");
  return readertest::readPnm("ref.pnm");
}

// Tests name files both relatively ("f.jpg", "tmp") and through directory.path(), so the temporary
// directory must also be the current one while a test runs.
class JpegTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so a machine without the tools
    // reports skipped tests, not failures.
    if (!haveJpegTools()) GTEST_SKIP() << "libjpeg-turbo tools missing";
  }
  testsupport::TemporaryDirectory directory;
};

// ---- Full colour and grey against libjpeg's own decoder

struct SamplingCase {
  const char* cjpegOptions;
  const char* sampling;  // as the header shows it
  bool interpolate;
  // Must describe the same decode as the fields above; nothing derives one from the other.
  const char* djpegOptions;  // giving the same rows
};

// Found by googletest through its name and argument types; it labels the failing case by its
// options instead of the raw bytes of the struct.
void PrintTo(const SamplingCase& sampling, std::ostream* out) {
  *out << sampling.cjpegOptions << (sampling.interpolate ? " interpolated" : " replicated");
}

class JpegSampling : public JpegTest, public ::testing::WithParamInterface<SamplingCase> {};

TEST_P(JpegSampling, RowsEqualLibjpegsOwnDecoder) {
  const SamplingCase& sampling = GetParam();
  makeJpeg(sampling.cjpegOptions);
  DecodeOptions options;
  options.interpolateChroma = sampling.interpolate;
  const Decoded decoded = readertest::decodeFile("f.jpg", options);
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.ended);
  EXPECT_STREQ(decoded.result.header.sampling, sampling.sampling);
  EXPECT_EQ(decoded.result.header.colourSpace, ColourSpace::ycbcr);
  EXPECT_FALSE(decoded.result.header.grey);
  // The file holds YCbCr, but with no output option set applyOptions falls through to its last
  // branch and asks the library for RGB.
  EXPECT_EQ(decoded.output.colourSpace, ColourSpace::rgb);
  EXPECT_FALSE(decoded.sawMap);
  const Picture reference = djpeg(sampling.djpegOptions);
  ASSERT_EQ(reference.channels, 3);
  EXPECT_EQ(picturePixels(decoded).pixels, reference.pixels);
  // The F itself survives: red stem, blue ground, green top-right corner.
  EXPECT_GT(decoded.pixel(2, 6)[0], decoded.pixel(2, 6)[2] + 60);
  // The margins are wide because JPEG is lossy and shared chroma bleeds across edges; exact values
  // are already covered by the comparison with djpeg.
  EXPECT_GT(decoded.pixel(15, 10)[2], decoded.pixel(15, 10)[0] + 150);
  EXPECT_GT(decoded.pixel(20, 0)[1], decoded.pixel(20, 13)[1] + 40);
}

// Switching interpolation off changes the decode of 2x2 files alone. For 2x1 the largest vertical
// factor is 1 and the chroma factor is 1, so 1 == 2 * 1 fails, twoByTwoChroma is false and smooth
// upsampling stays on: the reference is then djpeg's default. For 2x2 both tests hold (2 == 2 * 1)
// and the option decides, which djpeg matches with -nosmooth.
INSTANTIATE_TEST_SUITE_P(
    Samplings, JpegSampling,
    ::testing::Values(SamplingCase{"-sample 1x1", " (h1v1)", true, ""},
                      SamplingCase{"-sample 2x1", " (h2v1)", true, ""},
                      SamplingCase{"-sample 2x1", " (h2v1)", false, ""},
                      SamplingCase{"-sample 2x2", " (h2v2)", true, ""},
                      SamplingCase{"-sample 2x2", " (h2v2)", false, "-nosmooth"},
                      SamplingCase{"-sample 2x2 -progressive", " (h2v2)", true, ""}));

TEST_F(JpegTest, GreyPictureIsDeliveredGrey) {
  makeJpeg("-grayscale", 1);
  const Decoded decoded = readertest::decodeFile("f.jpg");
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.result.header.grey);
  // describeHeader writes the sampling text for colour pictures only; a grey header keeps it
  // empty.
  EXPECT_STREQ(decoded.result.header.sampling, "");
  EXPECT_EQ(decoded.output.components, 1);
  EXPECT_EQ(picturePixels(decoded).pixels, djpeg("").pixels);
}

TEST_F(JpegTest, GreyOutputOfAColourPicture) {
  makeJpeg("-sample 2x2");
  DecodeOptions options;
  options.greyOutput = true;
  options.quantizeColours = 256;  // grey rows stay grey: the display maps them itself
  const Decoded decoded = readertest::decodeFile("f.jpg", options);
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_EQ(decoded.output.components, 1);
  EXPECT_EQ(decoded.output.colourSpace, ColourSpace::grey);
  // applyOptions tests the grey option before the number of colours, so quantize_colors stays
  // FALSE and no map is built although 256 colours were asked for.
  EXPECT_FALSE(decoded.output.colourMapped);
  const Picture reference = djpeg("-grayscale");
  ASSERT_EQ(reference.channels, 1);
  EXPECT_EQ(picturePixels(decoded).pixels, reference.pixels);
}

// ---- Colour quantization

struct QuantizeCase {
  int colours;
  bool twoPass;
  bool dither;
  // Has to repeat the three choices above in djpeg's terms; where neither -onepass nor a dither is
  // named, djpeg uses two passes and Floyd-Steinberg.
  const char* djpegOptions;
};

void PrintTo(const QuantizeCase& quantize, std::ostream* out) { *out << quantize.djpegOptions; }

class JpegQuantize : public JpegTest, public ::testing::WithParamInterface<QuantizeCase> {};

TEST_P(JpegQuantize, IndexesThroughTheMapEqualLibjpegsOwnDecoder) {
  const QuantizeCase& quantize = GetParam();
  // A smooth picture, so that dithering has something to do.
  ASSERT_TRUE(readertest::run("convert -size 40x30 gradient:red-blue -swirl 90 f.ppm"));
  ASSERT_TRUE(readertest::run("cjpeg -outfile f.jpg f.ppm"));
  DecodeOptions options;
  options.quantizeColours = quantize.colours;
  options.twoPassQuantize = quantize.twoPass;
  options.dither = quantize.dither;
  const Decoded decoded = readertest::decodeFile("f.jpg", options);
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.output.colourMapped);
  EXPECT_TRUE(decoded.sawMap);
  EXPECT_EQ(decoded.output.components, 1);
  EXPECT_GT(decoded.map.count, 1);
  // An upper bound, since the library may use fewer colours than asked. One pass lays an even grid
  // over the three components: for 16 it takes 2 x 3 x 2 = 12, because one more level of red would
  // make 18.
  EXPECT_LE(decoded.map.count, quantize.colours);
  // An index at or past the count would pick a map entry that describeOutput never filled.
  for (const auto& row : decoded.rows)
    for (const std::uint8_t index : row) ASSERT_LT(index, decoded.map.count);
  EXPECT_EQ(picturePixels(decoded).pixels, djpeg(quantize.djpegOptions).pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, JpegQuantize,
    ::testing::Values(QuantizeCase{256, true, true, "-colors 256 -dither fs"},
                      QuantizeCase{256, true, false, "-colors 256 -dither none"},
                      QuantizeCase{256, false, true, "-colors 256 -onepass -dither fs"},
                      QuantizeCase{16, false, false, "-colors 16 -onepass -dither none"},
                      QuantizeCase{16, true, true, "-colors 16 -dither fs"}));

// ---- YCbCr rows and the display's tables

TEST_F(JpegTest, YcbcrRowsThroughTheTablesGiveLibjpegsRgb) {
  // With chroma at full resolution no upsampling takes part, so the two decodes below differ only
  // in who converts the colours.
  makeJpeg("-sample 1x1");
  DecodeOptions options;
  options.ycbcrOutput = true;
  const Decoded ycbcr = readertest::decodeFile("f.jpg", options);
  ASSERT_FALSE(ycbcr.result.failed) << ycbcr.result.error.text;
  EXPECT_EQ(ycbcr.output.colourSpace, ColourSpace::ycbcr);
  const Decoded rgb = readertest::decodeFile("f.jpg");
  // Fatal, because the loop uses one row index for both pictures.
  ASSERT_EQ(ycbcr.rows.size(), rgb.rows.size());
  for (std::size_t y = 0; y < rgb.rows.size(); ++y) {
    std::vector<std::uint8_t> converted(ycbcr.rows[y].size());
    ycbcrRowToRgb(ycbcrTables(), ycbcr.rows[y].data(), converted.data(), ycbcr.output.width);
    // One step of difference is allowed, as two conversions may round the same value differently.
    for (std::size_t sample = 0; sample < converted.size(); ++sample)
      ASSERT_NEAR(converted[sample], rgb.rows[y][sample], 1) << "row " << y << " sample " << sample;
  }
}

// Needs no JPEG file, so it stands outside the fixture and runs even where the tools are missing.
TEST(YcbcrTables, FollowTheJfifEquations) {
  struct Case {
    std::uint8_t y, cb, cr;
    int red, green, blue;
  };
  // Grey stays grey; pure chroma offsets follow 1.402, 0.34414, 0.71414, 1.772; results clamp.
  const Case cases[] = {{128, 128, 128, 128, 128, 128},
                        {100, 128, 228, 240, 29, 100},
                        {100, 228, 128, 100, 66, 255},
                        {0, 0, 0, 0, 135, 0},
                        {255, 255, 255, 255, 121, 255}};
  // Traced for {100, 128, 228}: cr is 100 above its centre, so red is 100 + 140.2 = 240, green 100
  // - 71.4 = 29 after rounding, and blue stays 100. For {0, 0, 0} both offsets are -128: red and
  // blue fall below zero and clamp to 0, while green rises to 44.05 + 91.41 = 135.
  for (const Case& c : cases) {
    const std::uint8_t in[3] = {c.y, c.cb, c.cr};
    std::uint8_t out[3];
    ycbcrRowToRgb(ycbcrTables(), in, out, 1);
    EXPECT_EQ(out[0], c.red) << int(c.y) << "," << int(c.cb) << "," << int(c.cr);
    EXPECT_EQ(out[1], c.green) << int(c.y) << "," << int(c.cb) << "," << int(c.cr);
    EXPECT_EQ(out[2], c.blue) << int(c.y) << "," << int(c.cb) << "," << int(c.cr);
  }
}

// ---- Damaged files and messages

TEST_F(JpegTest, TruncatedPictureWarnsOnceAndEndsLikeLibjpeg) {
  ASSERT_TRUE(readertest::run("convert -size 64x48 gradient:red-blue -swirl 90 f.ppm"));
  ASSERT_TRUE(readertest::run("cjpeg -progressive -outfile full.jpg f.ppm"));
  const std::string full = readertest::readFile("full.jpg");
  // Cut inside the data of the last scan, so that its coefficients stay incomplete.
  const std::size_t lastScan = full.rfind("\xFF\xDA");
  // Fatal, since the cut below is computed from this position and npos would make it meaningless.
  ASSERT_NE(lastScan, std::string::npos);
  // Keeps everything before the last scan and half of what follows: with the scan at 1000 in a
  // file of 1400 bytes, the cut falls at 1000 + 200 = 1200. The earlier scans stay whole, so there
  // is a picture to show.
  readertest::writeFile("f.jpg", full.substr(0, lastScan + (full.size() - lastScan) / 2));
  DecodeOptions options;
  // Smoothing changes how blocks with incomplete coefficients look, so both decoders must agree on
  // it for the rows to match.
  options.blockSmoothing = true;  // as libjpeg's decoder does by default
  const Decoded decoded = readertest::decodeFile("f.jpg", options);
  ASSERT_FALSE(decoded.result.failed) << decoded.result.error.text;
  EXPECT_TRUE(decoded.ended);
  // A lower bound, because fillInput warns again at each further read past the end, while the
  // message itself must reach the sink once.
  ASSERT_GE(decoded.result.warnings, 1);
  ASSERT_EQ(decoded.messages.size(), 1u);
  EXPECT_EQ(decoded.messages[0], "Premature end of JPEG file");
  EXPECT_EQ(picturePixels(decoded).pixels, djpeg("").pixels);
}

TEST_F(JpegTest, BadFilesEndWithTheLibrarysMessage) {
  makeJpeg("");
  const std::string good = readertest::readFile("f.jpg");
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // In the two cut files the first read succeeds and clears atStart, so running out is a warning
  // and not the empty-input error. fillInput then supplies an end-of-picture marker, and the
  // library, having met no frame, reports that there is no image. In the first case 0x51 and 0x2e
  // are the letters "Q.".
  const Case cases[] = {
      {"not a JPEG", "Q.xyz", "Not a JPEG file: starts with 0x51 0x2e"},
      {"only the start marker", good.substr(0, 2), "JPEG datastream contains no image"},
      {"cut in the header", good.substr(0, 40), "JPEG datastream contains no image"},
  };
  for (const Case& bad : cases) {
    const Decoded decoded = readertest::decodeBytes(bad.bytes);
    EXPECT_TRUE(decoded.result.failed) << bad.what;
    EXPECT_STREQ(decoded.result.error.text, bad.message) << bad.what;
    EXPECT_FALSE(decoded.ended) << bad.what;
  }
  const Decoded notJpeg = readertest::decodeBytes("Q.xyz");
  // exitWithError copies four parameters whatever the message; numbersIn finds two number fields
  // in this format, and that count tells a reader of the message how many are meaningful.
  EXPECT_EQ(notJpeg.result.error.numberCount, 2);
  EXPECT_EQ(notJpeg.result.error.numbers[0], 0x51);
  EXPECT_EQ(notJpeg.result.error.numbers[1], 0x2e);
}

TEST_F(JpegTest, TraceLinesOnlyAboveLevelZero) {
  makeJpeg("");
  // An undamaged file gives no warnings, and at the default trace level emitMessage drops the
  // library's trace lines, so nothing at all may arrive.
  EXPECT_TRUE(readertest::decodeFile("f.jpg").messages.empty());
  const Decoded traced = readertest::decodeFile("f.jpg", {}, 1);
  EXPECT_FALSE(traced.messages.empty());
}

// ---- The memory limit

TEST(JpegMemory, LimitFromTheSetting) {
  // Zero means that no usable limit was given; openJpeg then takes kDefaultJpegMemory.
  EXPECT_EQ(jpegMemoryLimit(nullptr), 0);
  EXPECT_EQ(jpegMemoryLimit(""), 0);
  EXPECT_EQ(jpegMemoryLimit("abc"), 0);
  EXPECT_EQ(jpegMemoryLimit("2000"), 2000000);
  EXPECT_EQ(jpegMemoryLimit("2m"), 2000000);
  EXPECT_EQ(jpegMemoryLimit("3M"), 3000000);
  // A plain number already counts thousands of bytes, so the k changes nothing: 640 * 1000. An m
  // multiplies once more, as in 2 * 1000 * 1000 above.
  EXPECT_EQ(jpegMemoryLimit("640k"), 640000);
}

}  // namespace

namespace {

// Sets an environment variable for one test. A variable that was not set comes back as the
// value given for that case (an empty TMP would upset the test's own temporary directories).
class ScopedSetting {
 public:
  ScopedSetting(std::string name, const std::string& value, std::string whenUnset = "")
      : name_(std::move(name)) {
    const char* previous = platform::environmentValue(name_.c_str());
    // Copied before the new value is put, since the pointer leads into the environment that is
    // about to change.
    previous_ = previous != nullptr ? previous : whenUnset;
    platform::putEnvironment((name_ + "=" + value).c_str());
  }
  // A variable that was unset ends up set, not removed. For JPEGMEM the empty text is harmless, as
  // jpegMemoryLimit gives 0 for both; for TMP and TEMP the callers pass a real directory.
  ~ScopedSetting() { platform::putEnvironment((name_ + "=" + previous_).c_str()); }

 private:
  std::string name_;
  std::string previous_;
};

std::string systemTemporaryDirectory() { return std::filesystem::temp_directory_path().string(); }

// Shared with the sink's callbacks through its context: the first two fields are filled in before
// the decode, the last is read after it.
struct StoreWatch {
  std::string temporaryFile;
  DecodeOptions options;
  bool seenDuringRows = false;
};

// Hands the test's options to the decoder in place of the display's choice; the null result lets
// the decode go on.
const char* watchOptions(void* context, const PictureHeader&, DecodeOptions& options) {
  options = static_cast<StoreWatch*>(context)->options;
  return nullptr;
}

// Looks for the file by name while rows are coming, the time when the store is open.
// jpeg_open_backing_store keeps the name only if the path is shorter than 64 characters and
// otherwise removes the file at once, so with "/tmp/JPG000.TMP" (15 characters) the test directory
// may have at most 48.
const char* watchRow(void* context, const std::uint8_t*, int) {
  auto& watch = *static_cast<StoreWatch*>(context);
  if (std::FILE* file = std::fopen(watch.temporaryFile.c_str(), "rb")) {
    watch.seenDuringRows = true;
    std::fclose(file);
  }
  return nullptr;
}

DecodeResult decodeWatching(const std::string& path, StoreWatch& watch) {
  PictureSink sink;
  sink.context = &watch;
  sink.selectMethod = watchOptions;
  sink.row = watchRow;
  const std::string bytes = readertest::readFile(path);
  // Points into bytes without owning them, so the string has to outlive the decode.
  codecs::MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0};
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::memoryByteSource(memory), 1024);
  return decodePicture(stream, sink);
}

TEST_F(JpegTest, PictureBeyondTheLimitGoesThroughATemporaryFileInTmp) {
  ASSERT_TRUE(readertest::run("convert -size 600x400 gradient:red-blue -swirl 120 f.ppm"));
  ASSERT_TRUE(readertest::run("cjpeg -progressive -outfile f.jpg f.ppm"));
  ASSERT_TRUE(readertest::run("mkdir tmp"));
  // The reference, decoded before the limit is lowered; where the library keeps its buffers must
  // not change a single pixel.
  const Decoded free = readertest::decodeFile("f.jpg");
  ASSERT_FALSE(free.result.failed) << free.result.error.text;

  // Limits of 100,000 and 500,000 bytes. With cjpeg's usual 2x2 sampling the coefficients take 75
  // x 50 + 2 x (38 x 25) = 5650 blocks of 128 bytes, 723,200 in all, so neither limit holds them
  // and a store must be opened.
  for (const char* limit : {"100", "500"}) {
    SCOPED_TRACE(limit);
    const ScopedSetting tmp("TMP", directory.path() + "/tmp", systemTemporaryDirectory());
    const ScopedSetting memory("JPEGMEM", limit);
    const Decoded limited = readertest::decodeFile("f.jpg");
    ASSERT_FALSE(limited.result.failed) << limited.result.error.text;
    EXPECT_EQ(picturePixels(limited).pixels, picturePixels(free).pixels);
    StoreWatch watch{directory.path() + "/tmp/JPG000.TMP", DecodeOptions{}};
    const DecodeResult watched = decodeWatching("f.jpg", watch);
    EXPECT_FALSE(watched.failed) << watched.error.text;
    EXPECT_TRUE(watch.seenDuringRows);
    // closeStore removes the file when closeJpeg destroys the decompressor, so the name must be
    // gone once the decode has returned.
    EXPECT_FALSE(readertest::run("test -e tmp/JPG000.TMP"));  // removed with the picture
  }
}

TEST_F(JpegTest, TemporaryFileInTempNeverReusesAnExistingName) {
  ASSERT_TRUE(readertest::run("convert -size 300x200 gradient:red-blue f.ppm"));
  ASSERT_TRUE(readertest::run("cjpeg -outfile f.jpg f.ppm"));
  readertest::writeFile("JPG000.TMP", "keep me");
  DecodeOptions options;
  options.quantizeColours = 256;
  options.twoPassQuantize = true;  // keeps the whole picture
  // Taken once, before either variable changes, because the standard library looks at TMP and TEMP
  // itself.
  const std::string system = systemTemporaryDirectory();
  // An empty TMP counts as unset in jpegTemporaryDirectory, which moves on to TEMP.
  const ScopedSetting tmp("TMP", "", system);
  const ScopedSetting temp("TEMP", directory.path(), system);
  // Two-pass quantization keeps about 300 x 200 x 3 = 180,000 bytes of rows, more than the 100,000
  // allowed here.
  const ScopedSetting memory("JPEGMEM", "100");
  // JPG000.TMP is taken, so the exclusive open fails for it and the search goes on to number 1.
  StoreWatch watch{directory.path() + "/JPG001.TMP", options};
  const DecodeResult watched = decodeWatching("f.jpg", watch);
  EXPECT_FALSE(watched.failed) << watched.error.text;
  EXPECT_TRUE(watch.seenDuringRows);
  EXPECT_EQ(readertest::readFile("JPG000.TMP"), "keep me");
  EXPECT_FALSE(readertest::run("test -e JPG001.TMP"));
}

TEST_F(JpegTest, NoTemporaryDirectoryToWriteEndsThePicture) {
  ASSERT_TRUE(readertest::run("convert -size 300x200 gradient:red-blue f.ppm"));
  ASSERT_TRUE(readertest::run("cjpeg -progressive -outfile f.jpg f.ppm"));
  const ScopedSetting tmp("TMP", directory.path() + "/missing", systemTemporaryDirectory());
  const ScopedSetting memory("JPEGMEM", "100");
  const Decoded decoded = readertest::decodeFile("f.jpg");
  EXPECT_TRUE(decoded.result.failed);
  // With no directory, all thousand names fail to open, and the message carries the last one
  // tried.
  EXPECT_EQ(std::string(decoded.result.error.text),
            "Failed to create temporary file " + directory.path() + "/missing/JPG999.TMP");
  // The format's one field is a text, which numbersIn does not count.
  EXPECT_EQ(decoded.result.error.numberCount, 0);
}

// ---- Pictures too large for the limits, and long decodes cut short

// A small real JPEG whose frame header is made to claim 65500 x 65500 pixels.
std::string forgedJpeg(const std::string& cjpegOptions) {
  readertest::writePnm("small.pnm", readertest::fPicture(16, 16, 3));
  if (!readertest::run("cjpeg " + cjpegOptions + " -outfile small.jpg small.pnm")) return {};
  std::string bytes = readertest::readFile("small.jpg");
  // The bound leaves room for the last byte written below, at + 8.
  for (std::size_t at = 0; at + 9 < bytes.size(); ++at) {
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (static_cast<unsigned char>(bytes[at]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      // After the two marker bytes come a length of two bytes and one byte of precision, so the
      // height starts at 5 and the width at 7. 0xFFDC is 65500, the largest side the library
      // accepts; a larger one would fail with the library's own message before the limits are
      // tested.
      for (const std::size_t field : {at + 5, at + 7}) {  // height, then width
        bytes[field] = static_cast<char>(0xFF);
        bytes[field + 1] = static_cast<char>(0xDC);
      }
      return bytes;
    }
  }
  // Empty when no frame header was found, as when cjpeg failed; callers check for it before
  // decoding.
  return {};
}

TEST_F(JpegTest, AForgedGiantProgressivePictureIsRefusedAtItsHeader) {
  const std::string forged = forgedJpeg("-progressive");
  ASSERT_FALSE(forged.empty());
  ASSERT_TRUE(readertest::run("mkdir tmp"));
  const ScopedSetting tmp("TMP", directory.path() + "/tmp", systemTemporaryDirectory());
  for (const char* memory : {"", "2000"}) {  // the default limit, then a JPEGMEM setting
    SCOPED_TRACE(memory);
    const ScopedSetting limit("JPEGMEM", memory);
    const Decoded decoded = readertest::decodeBytes(forged, {});
    ASSERT_TRUE(decoded.result.failed);
    // The luma coefficients alone would need about 8190 x 8190 blocks of 128 bytes, some 8.6 GB,
    // against at most 128 MB of memory plus 1 GiB of temporary files, so readJpegHeader refuses
    // the picture.
    EXPECT_STREQ(decoded.result.error.format, kJpegTooLarge);
    EXPECT_EQ(decoded.result.error.numberCount, 2);
    EXPECT_EQ(decoded.result.error.numbers[0], 65500);
    EXPECT_EQ(decoded.result.error.numbers[1], 65500);
    EXPECT_EQ(std::string(decoded.result.error.text),
              "Image trop grande : 65500 x 65500 pts ne tiennent ni en mémoire ni sur disque.");
    EXPECT_TRUE(decoded.rows.empty());  // refused before the output started
    EXPECT_TRUE(std::filesystem::is_empty(directory.path() + "/tmp"));
  }
}

TEST_F(JpegTest, ABaselineGiantIsRefusedOnlyWhenItMustBeKeptWhole) {
  const std::string forged = forgedJpeg("");
  ASSERT_FALSE(forged.empty());
  DecodeOptions twoPass;
  twoPass.quantizeColours = 256;
  twoPass.twoPassQuantize = true;  // holds every row before the first one comes out
  // A baseline file has a single scan and needs no coefficient buffer, so the header passes; the
  // refusal comes from startJpegOutput, once the output size is known.
  const Decoded refused = readertest::decodeBytes(forged, twoPass);
  ASSERT_TRUE(refused.result.failed);
  EXPECT_STREQ(refused.result.error.format, kJpegTooLarge);
  // Less room for the temporary files than the rows need: refused although they would fit
  // the memory were it larger.
  platform::setFreeDiskBytes(0);
  // One million bytes of memory and no disk: the 800 x 800 picture needs 800 x 3 x (800 + 2) =
  // 1,924,800 bytes for its kept rows in the best case.
  const ScopedSetting limit("JPEGMEM", "1000");
  readertest::writePnm("mid.pnm", readertest::fPicture(800, 800, 3));
  ASSERT_TRUE(readertest::run("cjpeg -outfile mid.jpg mid.pnm"));
  const Decoded noRoom = readertest::decodeFile("mid.jpg", twoPass);
  // Undone before the ASSERT, whose early return would otherwise leave a full disk to the tests
  // that follow.
  platform::setFreeDiskBytes(-1);
  ASSERT_TRUE(noRoom.result.failed);
  EXPECT_STREQ(noRoom.result.error.format, kJpegTooLarge);
  // The same file under the same memory limit: without two passes wholePictureBytes is 0, so the
  // check passes however little room there is.
  const Decoded oneByOne = readertest::decodeFile("mid.jpg", {});
  EXPECT_FALSE(oneByOne.result.failed) << oneByOne.result.error.text;
}

// A sink that answers its poll with a message after a number of calls, and counts the rows.
struct PollingSink {
  // First in the struct because the tests set it by position, as in PollingSink quiet{1000000}.
  int pollsBeforeStop = 0;
  const char* stopMessage = "E";
  int polls = 0;
  int rows = 0;
};

DecodeResult decodePolling(const std::string& bytes, PollingSink& watch) {
  PictureSink sink;
  sink.context = &watch;
  // The callbacks are plain function pointers, so the lambdas capture nothing and reach the
  // counters through the context.
  sink.row = [](void* context, const std::uint8_t*, int) -> const char* {
    ++static_cast<PollingSink*>(context)->rows;
    return nullptr;
  };
  sink.poll = [](void* context) -> const char* {
    auto& watch = *static_cast<PollingSink*>(context);
    // Counts first, then compares: with 0 the first poll already stops the picture, with 3 the
    // fourth would.
    return ++watch.polls > watch.pollsBeforeStop ? watch.stopMessage : nullptr;
  };
  codecs::MemoryBytes memory{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0};
  codecs::ByteStream stream;
  codecs::openByteStream(stream, codecs::memoryByteSource(memory), 1024);
  return decodePicture(stream, sink);
}

TEST_F(JpegTest, AKeyEndsAProgressivePictureBeforeItsFirstRow) {
  ASSERT_TRUE(readertest::run("convert -size 400x300 gradient:red-blue f.ppm"));
  ASSERT_TRUE(readertest::run("cjpeg -progressive -outfile f.jpg f.ppm"));
  const std::string bytes = readertest::readFile("f.jpg");
  // Far more polls than this picture causes, so the sink never asks for a stop.
  PollingSink quiet{1000000};
  EXPECT_FALSE(decodePolling(bytes, quiet).failed);
  EXPECT_EQ(quiet.rows, 300);
  EXPECT_GT(quiet.polls, 1);  // asked while the scans were read, before any row
  PollingSink escape{0};
  const DecodeResult ended = decodePolling(bytes, escape);
  ASSERT_TRUE(ended.failed);
  EXPECT_STREQ(ended.error.text, "E");
  EXPECT_EQ(escape.rows, 0);
  // Exactly one, because abandonPicture jumps straight out of the library and nothing polls again.
  EXPECT_EQ(escape.polls, 1);
}

TEST_F(JpegTest, TheTerminationSignalEndsALongDecode) {
  ASSERT_TRUE(readertest::run("convert -size 200x200 gradient:red-blue f.ppm"));
  ASSERT_TRUE(readertest::run("cjpeg -progressive -outfile f.jpg f.ppm"));
  PollingSink watch{1000000};
  // Noted before the decode, so the first call of watchProgress finds it; the signal is tested
  // ahead of the sink's poll.
  platform::noteTerminationSignal(15);
  const DecodeResult ended = decodePolling(readertest::readFile("f.jpg"), watch);
  // Cleared before the ASSERT can return, or later decodes in this process would end as well.
  platform::clearTerminationSignal();
  ASSERT_TRUE(ended.failed);
  // A signal ends the picture with an empty text, which tells it apart from the sink's "E".
  EXPECT_STREQ(ended.error.text, "");
  EXPECT_EQ(watch.rows, 0);
}

}  // namespace

}  // namespace viewer
