/*
 * Runs each export writer on a small native picture in a temporary directory and checks the result
 * with outside programs (ImageMagick, tiffinfo, tiffdump, pngcheck) and, where the layout matters,
 * byte by byte. The EveryFormatTest cases run once per row of kFormats, through one function
 * pointer type, and hold the rules all formats share: same pixels, black missing lines, progress
 * text, and nothing left behind after a failure. The ExportTest cases cover what is particular to
 * one format or option. File names are relative throughout, so the writers, the clients and the
 * checks must share the fixture's directory as their working directory.
 */
#include "renderer/imagefiles/exports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/keyboard.h"
#include "renderer/runtime/exit_status.h"
#include "platform/textscreen.h"
#include "codecs/byte_order.h"
#include "renderer/imagefiles/gif_writer.h"
#include "renderer/imagefiles/letter_f_testing.h"
#include "tests/support/testing.h"
#include "renderer/runtime/fresh_run_testing.h"
#include "tests/support/disk_limit.h"

namespace renderer {
using namespace codecs;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The status is what std::system returned, so the tests only compare it with 0. The two texts are
// what the client wrote to standard output and standard error.
struct Command {
  int status;
  std::string out;
  std::string err;
};

// Runs a real client in the test's directory.
Command run(const std::string& command) {
  // Both output files have fixed names, so each run overwrites the last one's text, which is why
  // it is read back at once. They also stay in the directory, where a test that lists the entries
  // would see them.
  const int status = std::system((command + " >client.out 2>client.err").c_str());
  return {status, letterf::readFile("client.out"), letterf::readFile("client.err")};
}

// Three bytes per pixel, row after row from the top. The pixels stay empty when the PPM header
// cannot be read, so a later comparison fails too.
struct Picture {
  int width = 0;
  int height = 0;
  Bytes rgb;
};

// Converts any picture to binary PPM with ImageMagick and reads it. Client warnings fail.
Picture readBack(const std::string& source) {
  // -auto-orient applies the orientation a file declares, so a wrong origin shows.
  const Command convert =
      run("/usr/bin/convert " + source + " -auto-orient -depth 8 ppm:back.ppm");
  // EXPECT rather than ASSERT, because an ASSERT can only be used in a function that returns void.
  EXPECT_EQ(convert.status, 0) << source;
  EXPECT_EQ(convert.err, "") << source;
  Picture picture;
  const std::string ppm = letterf::readFile("back.ppm");
  int maximum = 0;
  int consumed = 0;
  // The %n is not counted in sscanf's result, so 3 means that width, height and maximum were all
  // read. It leaves in consumed the offset just past the maximum.
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &picture.width, &picture.height, &maximum,
                  &consumed) != 3 || maximum != 255) {
    ADD_FAILURE() << "not a binary PPM from " << source;
    return picture;
  }
  // One whitespace byte separates the maximum from the pixels. With a header of "P6 13 11 255"
  // consumed is 12 and the first red byte is at 13.
  picture.rgb.assign(ppm.begin() + consumed + 1, ppm.end());
  return picture;
}

using Exporter = ExportStatus (*)(const char*);

// A default argument is not part of a function's type, so exportTarga takes two parameters and
// needs this wrapper to fit Exporter.
ExportStatus targaWithProgress(const char* base) { return exportTarga(base); }
// Supplies the scene name that the common signature has no room for.
ExportStatus pngOfTheLetter(const char* base) { return exportPng(base, "lettre"); }

// One row of the table that drives EveryFormatTest. A null checker means that only ImageMagick
// judges the format.
struct FormatCase {
  const char* name;
  Exporter exporter;
  const char* extension;
  const char* magickPrefix;  // how ImageMagick is told the format
  const char* checker;       // the format's own checking tool, which must say nothing amiss
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FormatCase& format, std::ostream* out) { *out << format.name; }

// A new row here gets the whole EveryFormatTest set. A "-q" in the checker also makes the first
// test demand empty standard output.
const FormatCase kFormats[] = {
    {"targa", targaWithProgress, ".tga", "tga:", nullptr},
    {"sun raster", exportSunRaster, ".ras", "sun:", nullptr},
    {"pcx", exportPcx, ".pcx", "pcx:", nullptr},
    {"tiff", exportTiff, ".tif", "tiff:", "tiffinfo"},
    {"png", pngOfTheLetter, ".png", "png:", "pngcheck -q"},
};

// The directory member is constructed before SetUp runs and destroyed after the test body, so the
// fresh run starts and ends while the directory exists.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::startFreshRun();
  }
  testsupport::TemporaryDirectory directory;
};

class EveryFormatTest : public ExportTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(EveryFormatTest, ARealReaderSeesTheSamePicture) {
  const FormatCase& format = GetParam();
  letterf::writeNative("f.kld");
  ASSERT_EQ(format.exporter("f"), ExportStatus::written);
  const std::string file = std::string(format.magickPrefix) + "f" + format.extension;

  const Command identify = run("/usr/bin/identify -format '%w %h %[bit-depth]' " + file);
  // Width, height and bits per channel as ImageMagick reads them from the file.
  EXPECT_EQ(identify.out, "13 11 8");
  EXPECT_EQ(identify.err, "");
  const Picture back = readBack(file);
  EXPECT_EQ(back.width, letterf::kWidth);
  EXPECT_EQ(back.height, letterf::kHeight);
  EXPECT_EQ(back.rgb, letterf::expectedRgb());
  EXPECT_TRUE(directory.exists("f.kld"));  // the caller removes it, not the writer
  if (format.checker) {
    const Command check = run(std::string(format.checker) + " f" + format.extension);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.err, "");
    // A quiet pngcheck prints nothing for a good file, while tiffinfo lists the tags even on
    // success, so only the quiet checker's output is compared.
    if (std::string(format.checker).find("-q") != std::string::npos) {
      EXPECT_EQ(check.out, "");
    }
  }
}

TEST_P(EveryFormatTest, MissingLinesComeOutBlack) {
  const FormatCase& format = GetParam();
  // Six of the 11 lines are stored. The export must still be 11 rows high, the rest filled with
  // black.
  letterf::writeNative("f.kld", 6);
  ASSERT_EQ(format.exporter("f"), ExportStatus::written);
  const Picture back = readBack(std::string(format.magickPrefix) + "f" + format.extension);
  EXPECT_EQ(back.height, letterf::kHeight);
  EXPECT_EQ(back.rgb, letterf::expectedRgb(6));
}

TEST_P(EveryFormatTest, TheLinesOfALineRangeKeepTheirRows) {
  const FormatCase& format = GetParam();
  // The same two numbers describe the range to the writer and to the expected picture. An exporter
  // that packed the stored lines at the top would fail the comparison.
  letterf::writeNative("f.kld", 8, 3);
  ASSERT_EQ(format.exporter("f"), ExportStatus::written);
  const Picture back = readBack(std::string(format.magickPrefix) + "f" + format.extension);
  EXPECT_EQ(back.rgb, letterf::expectedRgb(8, 3));
}

TEST_P(EveryFormatTest, ProgressEndsAt100) {
  letterf::writeNative("f.kld");
  platform::clearConsoleTranscript();
  GetParam().exporter("f");
  const std::string transcript = platform::consoleTranscript();
  // The percentages are cut to whole numbers: of 11 lines, one is 100 / 11 = 9 and two are 200 /
  // 11 = 18.
  EXPECT_NE(transcript.find("\r9%\r18%"), std::string::npos) << transcript;
  // The size is unsigned, so a transcript shorter than five characters would make the subtraction
  // below wrap round and substr throw.
  ASSERT_GE(transcript.size(), 5u);
  EXPECT_EQ(transcript.substr(transcript.size() - 5), "\r100%");
}

TEST_P(EveryFormatTest, AMissingNativePictureWritesNothing) {
  const FormatCase& format = GetParam();
  EXPECT_EQ(format.exporter("none"), ExportStatus::nativeMissing);
  // Not even an empty output file may appear when there is nothing to read.
  EXPECT_FALSE(directory.exists(std::string("none") + format.extension));
  EXPECT_NE(platform::consoleTranscript().find("NONE.KLD inexistant..."), std::string::npos);
}

// Only the native picture, the writer's temporary name gone with the failure.
void expectOnlyTheNativePicture(const testsupport::TemporaryDirectory& directory) {
  // Directory iteration has no set order, which does not matter while a single name is expected.
  // Call this before any outside client has run in the test, or client.out and client.err are
  // listed as well.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"f.kld"});
}

// A full disk leaves no cut-short picture: the file either is whole or is not there.
TEST_P(EveryFormatTest, AFullDiskLeavesNoPictureAndIsReportedOnALineOfItsOwn) {
  const FormatCase& format = GetParam();
  letterf::writeNative("f.kld");
  platform::clearConsoleTranscript();
  {
    // The limit lasts only for this block, so the checks after it work on an unrestricted disk.
    const testsupport::DiskLimit full(100);
    EXPECT_EQ(format.exporter("f"), ExportStatus::writeFailed);
  }
  const std::string transcript = platform::consoleTranscript();
  // The leading newline matters: the progress text begins with a carriage return and ends without
  // a line break, so the message would otherwise run on from the percentage.
  EXPECT_NE(transcript.find("\nProblème : disque dur saturé."), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("100%"), std::string::npos) << transcript;
  expectOnlyTheNativePicture(directory);
}

// An earlier export of the same name stays as it was when the new one fails.
TEST_P(EveryFormatTest, AFailedExportKeepsTheEarlierPicture) {
  const FormatCase& format = GetParam();
  letterf::writeNative("f.kld");
  const std::string output = std::string("f") + format.extension;
  // The content need not be a picture. Any byte written to the target itself, instead of to the
  // temporary file, would change it.
  directory.write(output, "earlier picture");
  {
    const testsupport::DiskLimit full(100);
    EXPECT_EQ(format.exporter("f"), ExportStatus::writeFailed);
  }
  EXPECT_EQ(directory.read(output), "earlier picture");
}

// A folder in the picture's place: the export fails without stopping the run, so the caller
// keeps the native picture and the report.
TEST_P(EveryFormatTest, AnOutputThatCannotBeCreatedFailsAndLeavesNothing) {
  const FormatCase& format = GetParam();
  letterf::writeNative("f.kld");
  // A file cannot be renamed over a directory, so the output cannot take its name even with room
  // on the disk.
  std::filesystem::create_directory(std::string("f") + format.extension);
  // The -1 is the expected result when the exporter returns to its caller instead of ending the
  // run. The status is checked inside the callback because runUntilEnd does not pass it on.
  EXPECT_EQ(testsupport::runUntilEnd([&] { EXPECT_EQ(format.exporter("f"), ExportStatus::writeFailed); }), -1);
  EXPECT_NE(platform::consoleTranscript().find("Problème : disque dur saturé."), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(std::string("f") + format.extension));
  // The two entries are f.kld and the folder. A temporary file left behind would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 2);
}

// A link in the picture's place is replaced by the picture; the file it points to stays.
TEST_P(EveryFormatTest, ALinkOfThePicturesNameIsReplacedNotWrittenThrough) {
  const FormatCase& format = GetParam();
  letterf::writeNative("f.kld");
  directory.write("victim", "not a picture");
  const std::string output = std::string("f") + format.extension;
  // The link's target is relative and so resolves within the test directory. Renaming over the
  // link replaces the link itself, whereas opening it for writing would have overwritten victim.
  std::filesystem::create_symlink("victim", output);
  ASSERT_EQ(format.exporter("f"), ExportStatus::written);
  EXPECT_EQ(directory.read("victim"), "not a picture");
  EXPECT_FALSE(std::filesystem::is_symlink(output));
  EXPECT_EQ(readBack(std::string(format.magickPrefix) + output).rgb, letterf::expectedRgb());
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormatTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "sun raster" becomes "sun_raster".
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// The bytes are made unsigned so that values above 127 compare equal to the literals in the header
// checks, whatever the sign of char.
Bytes fileBytes(const std::string& name) {
  const std::string text = letterf::readFile(name);
  return Bytes(text.begin(), text.end());
}

TEST_F(ExportTest, ProgressGoesToTheConsoleWindowWithoutPreview) {
  letterf::writeNative("f.kld");
  currentRun().options.showPreview = 0;
  exportPcx("f");
  EXPECT_NE(platform::screenText().find("100%"), std::string::npos);
  // Sets the screen up again between the two exports. The 100% of the first would otherwise still
  // be there to be found after the second.
  platform::useScriptedScreen();
  currentRun().options.showPreview = 1;
  exportPcx("f");
  EXPECT_EQ(platform::screenText().find("100%"), std::string::npos);
}

TEST_F(ExportTest, TargaWithoutProgressPrintsNothing) {
  letterf::writeNative("f.kld");
  // Cleared after the native picture is written, so that only the export's own output counts.
  platform::clearConsoleTranscript();
  EXPECT_EQ(exportTarga("f", 0), ExportStatus::written);
  EXPECT_EQ(platform::consoleTranscript(), "");
}

TEST_F(ExportTest, TargaHeaderSaysTopFirstTrueColour) {
  letterf::writeNative("f.kld");
  exportTarga("f");
  const Bytes file = fileBytes("f.tga");
  // 18 header bytes and 3 * 13 * 11 = 429 pixel bytes, 447 in all, which leaves no room for a
  // footer or an identification text.
  ASSERT_EQ(file.size(), 18u + 3 * 13 * 11);
  // Type 2 is uncompressed true colour, 13 and 11 are little-endian sizes, 24 is the bits per
  // pixel, and bit 0x20 of the last byte puts the first line at the top. Without that bit readers
  // would show the picture upside down.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 18),
            (Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 0, 11, 0, 24, 0x20}));
}

TEST_F(ExportTest, SunRasterLinesOfOddLengthArePadded) {
  letterf::writeNative("f.kld");
  exportSunRaster("f");
  const Bytes file = fileBytes("f.ras");
  // Sun raster lines are rounded up to an even number of bytes: 3 * 13 = 39 becomes 40.
  const int paddedLine = 3 * 13 + 1;
  ASSERT_EQ(file.size(), 32u + std::size_t(paddedLine) * 11);
  EXPECT_EQ(codecs::bigEndian32(file.data()), 0x59A66A95u);
  EXPECT_EQ(codecs::bigEndian32(file.data() + 4), 13u);
  EXPECT_EQ(codecs::bigEndian32(file.data() + 8), 11u);
  EXPECT_EQ(codecs::bigEndian32(file.data() + 12), 24u);
  // The length field counts the padding, 40 * 11 = 440 rather than 429.
  EXPECT_EQ(codecs::bigEndian32(file.data() + 16), std::uint32_t(paddedLine * 11));
  EXPECT_EQ(codecs::bigEndian32(file.data() + 20), 1u);
  // The pad byte is the last one of each line. For y = 0 it is at 32 + 40 - 1 = 71.
  for (int y = 0; y < 11; ++y) EXPECT_EQ(file[32 + paddedLine * (y + 1) - 1], 0) << y;
}

TEST_F(ExportTest, PcxHeaderDescribesThreePlanes) {
  letterf::writeNative("f.kld");
  exportPcx("f");
  const Bytes file = fileBytes("f.pcx");
  // The lines are run-length coded, so the file size depends on the pixels and only the 128-byte
  // header is certain.
  ASSERT_GT(file.size(), 128u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{10, 5, 1, 8}));
  EXPECT_EQ(codecs::littleEndian16(file.data() + 8), 12);   // last column
  EXPECT_EQ(codecs::littleEndian16(file.data() + 10), 10);  // last row
  EXPECT_EQ(file[65], 3);
  EXPECT_EQ(codecs::littleEndian16(file.data() + 66), 13);
  // The unused end of the header must be zero rather than whatever the buffer held.
  EXPECT_EQ(Bytes(file.begin() + 70, file.begin() + 128), Bytes(58, 0));
}

TEST_F(ExportTest, TiffDirectoryFollowsTheImageAndIsPointedTo) {
  currentRun().options.resumeRender = 0;
  int firstLine = 0;
  // The size is chosen so that the image, 320 * 200 * 3 = 192000 bytes, does not fit in 16 bits.
  // The byte count must then be stored as a LONG.
  NativePicture* picture = openNativePicture("wide.kld", 320, 200, firstLine, 200, nullptr);
  // Engine lines have four bytes per pixel, of which the export keeps three.
  Bytes line(4 * 320, 100);
  for (int y = 0; y < 200; ++y) writeNativeLine(*picture, line.data());
  closeNativePicture(*picture);
  ASSERT_EQ(exportTiff("wide"), ExportStatus::written);
  const Bytes file = fileBytes("wide.tif");
  // The directory comes after the image: 192000 strip bytes and 14 others lie before it.
  EXPECT_EQ(codecs::littleEndian32(file.data() + 4), 192014u);
  // A directory is a 2-byte entry count, 11 entries of 12 bytes and a 4-byte offset of the next
  // directory.
  ASSERT_EQ(file.size(), 192014u + 2 + 11 * 12 + 4);
  EXPECT_EQ(codecs::littleEndian16(file.data() + 192014), 11);
  // StripByteCounts, in tag order between RowsPerStrip and PlanarConfiguration.
  const std::uint8_t* strip = file.data() + 192014 + 2 + 9 * 12;
  // The fields of one entry are the tag, the type (4 is LONG), the number of values and, as it
  // fits in four bytes, the value itself.
  EXPECT_EQ(codecs::littleEndian16(strip), 279);
  EXPECT_EQ(codecs::littleEndian16(strip + 2), 4);
  EXPECT_EQ(codecs::littleEndian32(strip + 4), 1u);
  EXPECT_EQ(codecs::littleEndian32(strip + 8), 192000u);

  const Command info = run("tiffinfo wide.tif");
  EXPECT_EQ(info.status, 0);
  EXPECT_EQ(info.err, "");
  EXPECT_NE(info.out.find("Image Width: 320 Image Length: 200"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Bits/Sample: 8"), std::string::npos);
  EXPECT_NE(info.out.find("Samples/Pixel: 3"), std::string::npos);
  EXPECT_NE(info.out.find("RGB color"), std::string::npos);

  const Command dump = run("tiffdump wide.tif");
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.err, "");
  EXPECT_NE(dump.out.find("Directory 0: offset 192014"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("StripByteCounts (279) LONG (4) 1<192000>"), std::string::npos)
      << dump.out;
}

// tiffinfo -d dumps the strip as rows of hexadecimal bytes.
Bytes stripBytes(const std::string& dump) {
  // Stays empty when the dump has no strip, so the caller's comparison fails instead of passing by
  // accident.
  Bytes bytes;
  const std::size_t start = dump.find("Strip 0:\n");
  if (start == std::string::npos) return bytes;
  std::istringstream rows(dump.substr(start + 9));
  // Read as unsigned because extraction into a byte type would take single characters, not
  // hexadecimal numbers. The loop ends at the first word that is not a number.
  unsigned value = 0;
  while (rows >> std::hex >> value) bytes.push_back(std::uint8_t(value));
  return bytes;
}

TEST_F(ExportTest, TiffinfoSeesTheLetterPixelForPixel) {
  // Ten of the 11 lines, so the dump must also show the black row that fills the picture.
  letterf::writeNative("f.kld", 10);
  ASSERT_EQ(exportTiff("f"), ExportStatus::written);
  const Command info = run("tiffinfo -d f.tif");
  EXPECT_EQ(info.status, 0);
  EXPECT_EQ(info.err, "");
  EXPECT_NE(info.out.find("Image Width: 13 Image Length: 11"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Bits/Sample: 8"), std::string::npos);
  EXPECT_NE(info.out.find("Samples/Pixel: 3"), std::string::npos);
  EXPECT_EQ(stripBytes(info.out), letterf::expectedRgb(10));
}

TEST_F(ExportTest, PngIsEightBitRgbWithTheSceneAndTheRendererInItsText) {
  letterf::writeNative("f.kld");
  ASSERT_EQ(exportPng("f", "crypta"), ExportStatus::written);
  const Command check = run("pngcheck -v -t f.png");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("13 x 11 image, 24-bit RGB, non-interlaced"), std::string::npos)
      << check.out;
  // The title is the first chunk after the image header: 8 signature bytes, a 25-byte IHDR chunk
  // and the 4 length bytes of this one make 37, or 0x25. Its length is "Title", a zero byte and
  // "crypta", 5 + 1 + 6 = 12.
  EXPECT_NE(check.out.find("tEXt at offset 0x00025, length 12, keyword: Title\n    crypta\n"),
            std::string::npos) << check.out;
  EXPECT_NE(check.out.find("keyword: Software\n    Kaleid (KALEID.386)\n"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("No errors detected"), std::string::npos);
  const Command title = run("/usr/bin/identify -format '%[Title]|%[Software]' f.png");
  EXPECT_EQ(title.out, "crypta|Kaleid (KALEID.386)");
}

TEST_F(ExportTest, APngTitleOutsideLatinOneIsKeptAsUtf8) {
  letterf::writeNative("f.kld");
  // The sun sign has no Latin-1 code, so a tEXt chunk could not hold this title.
  ASSERT_EQ(exportPng("f", "scène ☀"), ExportStatus::written);
  const Command check = run("pngcheck -v -t f.png");
  EXPECT_EQ(check.status, 0) << check.out;
  // The length of 20 is "Title" and its zero byte (6), two compression bytes, two empty strings
  // (2), and 10 bytes of UTF-8, in which è takes two and the sun sign three.
  EXPECT_NE(check.out.find("iTXt at offset 0x00025, length 20, keyword: Title\n"),
            std::string::npos) << check.out;
  EXPECT_NE(check.out.find("bytes of UTF-8 text"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("keyword: Software"), std::string::npos) << check.out;
}

// Colours that the GIF palette holds exactly (6-bit steps) come back pixel for pixel.
TEST_F(ExportTest, GifOfExactColoursIsReadBackPixelForPixel) {
  currentRun().options.resumeRender = 0;
  int firstLine = 0;
  NativePicture* picture =
      openNativePicture("g.kld", letterf::kWidth, letterf::kHeight, firstLine, letterf::kHeight, nullptr);
  std::vector<std::uint8_t> expected;
  for (int y = 0; y < letterf::kHeight; ++y) {
    std::vector<std::uint8_t> line = letterf::engineLine(y);
    for (int x = 0; x < letterf::kWidth; ++x) {
      const bool letter = letterf::pixel(x, y) == letterf::kRed;
      // Only 0, 85, 170 and 255 are used, which are 0, 21, 42 and 63 on a 6-bit scale. Other
      // values could be rounded by the palette, and an exact comparison would then fail.
      const std::uint8_t rgb[3] = {std::uint8_t(letter ? 255 : 0), std::uint8_t(letter ? 85 : 170),
                                   std::uint8_t(letter ? 0 : 255)};
      for (int c = 0; c < 3; ++c) {
        // Changes the three colour bytes and leaves the fourth byte of the pixel as engineLine
        // gave it.
        line[4 * x + c] = rgb[c];
        expected.push_back(rgb[c]);
      }
    }
    writeNativeLine(*picture, line.data());
  }
  closeNativePicture(*picture);
  // With only two colours in the picture, both palette methods must reproduce it exactly. The
  // second export replaces the first one's g.gif.
  for (const int palette : {1, 2}) {
    ASSERT_EQ(exportGif("g", ".GIF (87a)", palette, 1), ExportStatus::written);
    const Command identify = run("/usr/bin/identify g.gif");
    EXPECT_EQ(identify.status, 0);
    EXPECT_EQ(identify.err, "");
    const Picture back = readBack("gif:g.gif");
    EXPECT_EQ(back.rgb, expected) << "palette method " << palette;
  }
}

// The raw planes: ImageMagick reads them as line-interlaced RGB once the header and the line
// numbers are taken out.
TEST_F(ExportTest, RawPlanesHoldTheSamePicture) {
  letterf::writeNative("f.kld", 9);
  ASSERT_EQ(exportRaw("f"), ExportStatus::written);
  const Bytes file = fileBytes("f.raw");
  // Each line is a 2-byte line number followed by 13 red, 13 green and 13 blue bytes, 41 in all.
  const std::size_t lineBytes = 2 + 3 * 13;
  ASSERT_EQ(file.size(), 4 + lineBytes * 11);
  EXPECT_EQ(codecs::littleEndian16(file.data()), 13);
  EXPECT_EQ(codecs::littleEndian16(file.data() + 2), 11);
  std::string planes;
  for (int y = 0; y < 11; ++y) {
    const std::uint8_t* line = file.data() + 4 + lineBytes * std::size_t(y);
    // Line numbers start at 0, and the lines missing from the native picture are numbered as well.
    EXPECT_EQ(codecs::littleEndian16(line), y);
    planes.append(reinterpret_cast<const char*>(line + 2), 3 * 13);
  }
  directory.write("planes.rgb", planes);
  // The bare planes carry no header, so size, depth and interlacing have to be given to
  // ImageMagick.
  const Picture back = readBack("-size 13x11 -depth 8 -interlace line rgb:planes.rgb");
  EXPECT_EQ(back.rgb, letterf::expectedRgb(9));
}

}  // namespace

}  // namespace renderer
