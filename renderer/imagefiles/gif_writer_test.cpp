/*
 * Exports small native pictures and checks the resulting GIF by decoding it with giflib and
 * ImageMagick, or byte by byte for the stream layout. The expected indices come from
 * chosenIndices, which repeats the export's stages on the same native picture, so that picture
 * must still be there after the export. Other tests cover failures: the returned status, the
 * console message and the files left in the temporary directory, where the bare file names
 * resolve.
 */
#include "renderer/imagefiles/gif_writer.h"
#include "codecs/byte_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/textscreen.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/pool.h"
#include "renderer/imagefiles/gif_clients_testing.h"
#include "renderer/imagefiles/gif_dither.h"
#include "tests/support/testing.h"
#include "tests/support/disk_limit.h"
#include "renderer/runtime/fresh_run_testing.h"

namespace renderer {
using namespace codecs;

namespace {

using gifclients::Bytes;
using gifclients::Rgb;

// The width must stay above 41 and the height above 21, or the bright block of scene() vanishes;
// here it covers x 41..60 and y 21..36.
constexpr int kWidth = 61;
constexpr int kHeight = 37;

// Colour everywhere, smooth and sharp: a diagonal gradient with a bright block and a border.
Rgb scene(int x, int y) {
  if (x == 0 || y == 0) return {255, 255, 255};
  if (x > 40 && y > 20) return {250, 30, 20};
  // Nothing wraps at this size: the largest red is 60 * 4 = 240 and the largest green 36 * 6 =
  // 216.
  return {std::uint8_t(x * 4), std::uint8_t(y * 6), std::uint8_t((x + y) * 2 + 9)};
}

struct Choice {
  GifPalette palette;
  // One palette index per pixel, row by row from the top.
  Bytes indices;
};

// What our own conversion chooses for the native picture, found again step by step.
Choice chosenIndices(const char* native, int paletteMethod, int ditherMethod) {
  Choice choice;
  auto histogram = std::make_unique<ColourHistogram>();
  NativeReader reader;
  // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning void.
  EXPECT_TRUE(openNativeReader(reader, native));
  Bytes line(3 * reader.header.width + 1);
  const int width = reader.header.width, height = reader.header.height;
  // Counts pixel by pixel where the export counts runs of equal pixels; the totals per 6-bit
  // colour are the same.
  for (int y = 0; y < height; ++y) {
    readNativeLine(reader, line.data());
    for (int x = 0; x < width; ++x)
      countColour(*histogram, line[3 * x] >> 2, line[3 * x + 1] >> 2, line[3 * x + 2] >> 2, 1);
  }
  closeNativeReader(reader);
  // The export counts nothing for the grey ramp, so the histogram is emptied to start the
  // dithering from the same state.
  if (!paletteNeedsHistogram(paletteMethod)) releaseHistogram(*histogram);
  chooseGifPalette(paletteMethod, *histogram, choice.palette);
  // Counting has read the picture to its end; opening it again returns to the first line for the
  // dithering.
  EXPECT_TRUE(openNativeReader(reader, native));
  GifDither dither;
  EXPECT_TRUE(startGifDither(dither, ditherMethod, reader, choice.palette, *histogram));
  const PixelSource source = ditherPixelSource(dither);
  // The order of the pixels matters: error diffusion carries what earlier pixels left over into
  // later ones, so asking in another order would give other indices.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      choice.indices.push_back(static_cast<std::uint8_t>(source.indexAt(source.context, x, y)));
  // The dither was given the reader and the histogram, so it is finished before either is closed
  // or released, as in releaseConversion.
  finishGifDither(dither);
  closeNativeReader(reader);
  releaseHistogram(*histogram);
  return choice;
}

class GifExportTest : public ::testing::Test {
 protected:
  // The tests read the console transcript and change currentRun().options, state that lies outside
  // the fixture, hence a fresh run before each one.
  void SetUp() override {
    testsupport::startFreshRun();
  }
  testsupport::TemporaryDirectory directory;
};

struct MethodCase {
  int palette;
  int dither;
};

void PrintTo(const MethodCase& methods, std::ostream* out) {
  *out << "-M " << methods.palette << " " << methods.dither;
}

class EveryMethodTest : public GifExportTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(EveryMethodTest, ClientsDecodeTheIndicesWeChose) {
  const MethodCase methods = GetParam();
  gifclients::writeNative("scene.kld", kWidth, kHeight, scene);
  ASSERT_EQ(exportGif("scene", ".GIF (87a)", methods.palette, methods.dither), ExportStatus::written);
  ASSERT_TRUE(directory.exists("scene.gif"));
  EXPECT_TRUE(directory.exists("scene.kld"));  // the driver removes it, not the writer

  gifclients::expectCleanForEveryClient("scene.gif", kWidth, kHeight);
  const Choice choice = chosenIndices("scene.kld", methods.palette, methods.dither);
  // Stricter than comparing colours, since a palette may hold the same colour at several indices.
  EXPECT_EQ(gifclients::giflibIndices("scene.gif"), choice.indices);
  const std::vector<Rgb> table = gifclients::giflibColourTable("scene.gif");
  // Fatal on failure, because the loop below indexes 256 entries.
  ASSERT_EQ(table.size(), 256u);
  for (int index = 0; index < 256; ++index)
    EXPECT_EQ(table[index], (Rgb{choice.palette.eight[index][0], choice.palette.eight[index][1],
                                 choice.palette.eight[index][2]}))
        << index;
  Bytes expectedRgb;
  for (std::uint8_t index : choice.indices)
    for (int channel = 0; channel < 3; ++channel) expectedRgb.push_back(choice.palette.eight[index][channel]);
  // A second decoder, independent of giflib; it yields colours, so the expected indices are first
  // mapped through the palette.
  EXPECT_EQ(gifclients::magickRgb("gif:scene.gif"), expectedRgb);
}

INSTANTIATE_TEST_SUITE_P(PaletteAndDither, EveryMethodTest,
                         ::testing::Values(MethodCase{1, 1}, MethodCase{1, 2}, MethodCase{1, 3},
                                           MethodCase{2, 1}, MethodCase{2, 2}, MethodCase{2, 3},
                                           MethodCase{3, 1}, MethodCase{3, 2}, MethodCase{3, 3}),
                         [](const ::testing::TestParamInfo<MethodCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "-M 1 2" could not serve; that case becomes
                           // Palette1Dither2.
                           return "Palette" + std::to_string(info.param.palette) + "Dither" +
                                  std::to_string(info.param.dither);
                         });

TEST_F(GifExportTest, TheStreamIsLaidOutAsAGif87aFile) {
  GifPalette palette;
  // Red falls from 255 to 0 along the table, so a shifted or reversed table shows at its two ends.
  for (int index = 0; index < 256; ++index) palette.eight[index][0] = std::uint8_t(255 - index);
  struct Flat {
    static int index(void*, int x, int y) { return (x + y) % 3; }
  };
  std::string bytes;
  codecs::ByteSink sink = codecs::memorySink(bytes);
  // Width 300 needs both bytes of its field: 0x012C is stored as 2C 01. The context is null
  // because Flat::index ignores it.
  writeGifStream(sink, palette, PixelSource{Flat::index, nullptr, 300, 2});
  // Guards the substr calls below, which throw when they start past the end.
  ASSERT_GT(bytes.size(), 800u);
  EXPECT_EQ(bytes.substr(0, 6), "GIF87a");
  // Width, height, flags, background index and aspect ratio. The length 7 is passed explicitly
  // because the literal contains zero bytes, which would otherwise end the string.
  EXPECT_EQ(bytes.substr(6, 7), std::string("\x2c\x01\x02\x00\xf7\x00\x00", 7));
  // The table starts at 13, after 6 signature bytes and the 7 just checked.
  EXPECT_EQ(static_cast<unsigned char>(bytes[13]), 255);  // entry 0 red
  EXPECT_EQ(static_cast<unsigned char>(bytes[13 + 3 * 255]), 0);
  // After 768 table bytes: separator, left and top 0, width, height, no flags, and the minimum
  // code size 8.
  EXPECT_EQ(bytes.substr(13 + 768, 11), std::string("\x2c\0\0\0\0\x2c\x01\x02\x00\x00\x08", 11));
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x00\x3b", 2));
}

TEST_F(GifExportTest, OneColourUnderMedianCutFillsTheTableWithMidGrey) {
  // Shifted right by 2, this colour is {20, 40, 50} on the 6-bit scale.
  gifclients::writeNative("one.kld", 20, 10, [](int, int) { return Rgb{80, 160, 200}; });
  ASSERT_EQ(exportGif("one", ".GIF (87a)", 1, 1), ExportStatus::written);
  const std::vector<Rgb> table = gifclients::giflibColourTable("one.gif");
  ASSERT_EQ(table.size(), 256u);
  EXPECT_EQ(table[1], (Rgb{255, 0, 0}));
  EXPECT_EQ(table[7], (Rgb{255, 255, 255}));
  for (int index = 8; index < 255; ++index) EXPECT_EQ(table[index], (Rgb{125, 125, 125})) << index;
  EXPECT_EQ(table[255], (Rgb{20 * 255 / 63, 40 * 255 / 63, 50 * 255 / 63}));
  // All 20 * 10 pixels take the last entry. Its colour 80, 161, 202 is slightly off the picture's
  // 80, 160, 200, yet the diffused error must not push a pixel to another entry.
  EXPECT_EQ(gifclients::giflibIndices("one.gif"), Bytes(200, 255));
}

TEST_F(GifExportTest, TheGreyRampIsWrittenExactly) {
  gifclients::writeNative("grey.kld", 8, 8, [](int x, int y) {
    // 64 different greys from 0 to 7 * 32 + 7 * 4 = 252; the table must hold all 256 levels
    // regardless.
    const std::uint8_t grey = std::uint8_t(x * 32 + y * 4);
    return Rgb{grey, grey, grey};
  });
  ASSERT_EQ(exportGif("grey", ".GIF (87a)", 3, 2), ExportStatus::written);
  const std::vector<Rgb> table = gifclients::giflibColourTable("grey.gif");
  ASSERT_EQ(table.size(), 256u);
  for (int index = 0; index < 256; ++index)
    EXPECT_EQ(table[index], (Rgb{std::uint8_t(index), std::uint8_t(index), std::uint8_t(index)}));
}

TEST_F(GifExportTest, AnUnknownDitherNumberGivesTheErrorDiffusionFile) {
  gifclients::writeNative("scene.kld", kWidth, kHeight, scene);
  ASSERT_EQ(exportGif("scene", ".GIF (87a)", 1, 1), ExportStatus::written);
  // Read now, because the next export writes to the same name.
  const std::string diffused = gifclients::readFile("scene.gif");
  ASSERT_EQ(exportGif("scene", ".GIF (87a)", 1, 7), ExportStatus::written);
  EXPECT_EQ(gifclients::readFile("scene.gif"), diffused);
  ASSERT_EQ(exportGif("scene", ".GIF (87a)", 1, 2), ExportStatus::written);
  // Shows that this picture can tell the methods apart; otherwise the equality above would prove
  // little.
  EXPECT_NE(gifclients::readFile("scene.gif"), diffused);
}

TEST_F(GifExportTest, AMissingNativePictureWritesNothing) {
  EXPECT_EQ(exportGif("absent", ".GIF (87a)", 1, 1), ExportStatus::nativeMissing);
  // The native picture is read before the output is opened, so a missing one leaves no GIF behind.
  EXPECT_FALSE(directory.exists("absent.gif"));
  EXPECT_NE(platform::consoleTranscript().find("ABSENT.KLD inexistant..."), std::string::npos);
}

// As with every export, a GIF that cannot be written is a failure the run goes on from: it
// keeps the native picture and the report.
TEST_F(GifExportTest, AFileThatCannotBeCreatedFailsWithoutStoppingTheRun) {
  gifclients::writeNative("blocked.kld", 4, 4, scene);
  // A directory that already bears the output's name makes creating the file fail.
  std::filesystem::create_directory("blocked.gif");
  // Starts as success, so the failure checked below can only come from the export.
  ExportStatus status = ExportStatus::written;
  // -1 stands for a call that returned without ending the run.
  EXPECT_EQ(testsupport::runUntilEnd([&] { status = exportGif("blocked", ".GIF (87a)", 2, 2); }), -1);
  EXPECT_EQ(status, ExportStatus::writeFailed);
  EXPECT_NE(platform::consoleTranscript().find("Problème : disque dur saturé."), std::string::npos);
  EXPECT_TRUE(directory.exists("blocked.kld"));
  // Cleaning up after the failure must not remove what was there before.
  EXPECT_TRUE(std::filesystem::is_directory("blocked.gif"));
}

TEST_F(GifExportTest, AFullDiskLeavesNoCutShortFile) {
  gifclients::writeNative("full.kld", 40, 30, scene);
  {
    // Set only after the native picture is written, and in its own scope, so it covers the export
    // alone.
    const testsupport::DiskLimit full(200);
    EXPECT_EQ(exportGif("full", ".GIF (87a)", 1, 1), ExportStatus::writeFailed);
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
    names.push_back(entry.path().filename().string());
  // Compares the whole listing, so a leftover under another name is caught as well as a cut-short
  // full.gif.
  EXPECT_EQ(names, std::vector<std::string>{"full.kld"});
}

TEST_F(GifExportTest, AShortNativePictureGivesBlackLines) {
  currentRun().options.resumeRender = 0;
  int firstLine = 0;
  NativePicture* picture = openNativePicture("short.kld", 6, 5, firstLine, 5, nullptr);
  // Four bytes for each of the 6 pixels. Only this one line of the five is written before the
  // picture is closed.
  std::vector<std::uint8_t> white(4 * 6, 255);
  writeNativeLine(*picture, white.data());
  closeNativePicture(*picture);
  ASSERT_EQ(exportGif("short", ".GIF (87a)", 3, 1), ExportStatus::written);
  gifclients::expectCleanForEveryClient("short.gif", 6, 5);
  Bytes expected(30, 0);
  // White is 63 on the 6-bit scale, which the grey formula maps to 252. The 3 levels lost there
  // are diffused but must not lift the black lines above index 0.
  for (int x = 0; x < 6; ++x) expected[x] = 252;
  EXPECT_EQ(gifclients::giflibIndices("short.gif"), expected);
}

}  // namespace

}  // namespace renderer
