/*
 * Builds small pictures from drawing functions, loads them as a mapping or an engraving, and
 * compares the channel tables with the drawing or with ImageMagick's own decoding. A drawing
 * becomes a file in one of three ways: through the native writer, through a PPM that an outside
 * tool converts, or byte by byte. The fixture turns a stopped run into an exit status, so a test
 * looks at the status before the row count or the tables. Refusals are checked by searching the
 * console transcript, which gathers output until it is cleared. The tests need /usr/bin/convert
 * and pamtotga installed.
 */
#include "renderer/imagefiles/texture_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/textscreen.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/pool.h"
#include "renderer/imagefiles/exports.h"
#include "renderer/imagefiles/gif_clients_testing.h"
#include "tests/support/testing.h"
#include "renderer/runtime/fresh_run_testing.h"

namespace renderer {

namespace {

using gifclients::Bytes;
using gifclients::Rgb;

// Width and height differ so that swapping them shows. Their product, 143 pixels, also fixes the
// leftover row of 3 expected by the tests that widen the GIF screen.
constexpr int kWidth = 13;
constexpr int kHeight = 11;

// An "F" in red on blue with a green corner: flips, transpositions and channel swaps show.
Rgb letter(int x, int y) {
  // The one green pixel is at (12, 10), the last one of the picture, so a lost or shifted final
  // pixel shows too. In larger pictures drawn with this function it stays at (12, 10).
  if (x == kWidth - 1 && y == kHeight - 1) return {10, 200, 30};
  const bool stem = x >= 2 && x <= 3 && y >= 1 && y <= 9;
  const bool arm = (y >= 1 && y <= 2 && x >= 2 && x <= 10) || (y == 5 && x >= 2 && x <= 7);
  return stem || arm ? Rgb{230, 30, 12} : Rgb{18, 40, 205};
}

// Flattens the tables row by row into red, green, blue triples, the layout of drawnRgb and
// magickRgb, so one comparison covers the size, the row order and the channel order.
Bytes channelsAsRgb(const ChannelPicture& picture) {
  Bytes rgb;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      rgb.push_back(picture.red[y][x]);
      rgb.push_back(picture.green[y][x]);
      rgb.push_back(picture.blue[y][x]);
    }
  return rgb;
}

// Binary PPM: a text header with the greatest value 255, then three bytes per pixel with no
// padding. The pixel string is built from iterators, so zero bytes are kept.
std::string ppmOf(int width, int height, const gifclients::Drawing& draw) {
  const Bytes rgb = gifclients::drawnRgb(width, height, draw);
  return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
         std::string(rgb.begin(), rgb.end());
}

// A picture made by ImageMagick from the drawing, in the format of the prefix.
void magickPicture(const std::string& prefixAndName, int width, int height,
                   const gifclients::Drawing& draw, const std::string& options = "") {
  // Each call overwrites the same source.ppm, so a test can convert several drawings one after
  // another.
  gifclients::writeFile("source.ppm", ppmOf(width, height, draw));
  const gifclients::Command convert =
      gifclients::run("/usr/bin/convert source.ppm " + options + " " + prefixAndName);
  // ASSERT_EQ needs a function returning void and leaves just this helper: after a failed
  // conversion the calling test still goes on, and its later checks may fail as well.
  ASSERT_EQ(convert.status, 0) << convert.err;
}

// Low byte first: 13 gives 0d 00 and 65535 gives ff ff. Values must lie in 0 to 65535, as higher
// bits are lost. The brace list makes a string of exactly two characters, even when one is zero.
std::string littleEndian16(int value) {
  return std::string{static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
}

// A Targa header; the pixels follow as the caller writes them.
std::string targaHeader(int type, int width, int height, int depth, int descriptor,
                        const std::string& identification = "") {
  // The fixed part is 18 bytes: 1 + 1 + 1 + 9 + 2 + 2 + 1 + 1. The nine zeros cover the colour map
  // description and the image origin. The identification's length has a single byte, so the text
  // may have 255 characters at most.
  std::string header;
  header += static_cast<char>(identification.size());
  header += '\0';
  header += static_cast<char>(type);
  header += std::string(9, '\0');
  header += littleEndian16(width) + littleEndian16(height);
  header += static_cast<char>(depth);
  header += static_cast<char>(descriptor);
  return header + identification;
}

// Gives each test a fresh run, its own directory and empty records. Files are written and loaded
// by plain relative names.
class TexturePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::startFreshRun();
  }
  // The pool is reached through free functions and is not a member of the fixture, so it has to be
  // reset explicitly after each test.
  void TearDown() override { resetPool(); }

  // Loads through the mapping; the exit status, -1 when it returned.
  int loadMapping(const std::string& name) {
    // The assignment happens when the loader returns. After a stop, rows keeps its earlier value,
    // -1 if nothing was loaded before.
    return testsupport::runUntilEnd([&] { rows = loadMappingPicture(nullptr, name.c_str(), mapping); });
  }
  int loadEngraving(const std::string& name) {
    return testsupport::runUntilEnd([&] { rows = loadEngravingPicture(nullptr, name.c_str(), engraving); });
  }
  // Searches everything printed since the transcript was last cleared, so a message from an
  // earlier load in the same test is found too.
  bool printed(const std::string& text) const {
    return platform::consoleTranscript().find(text) != std::string::npos;
  }

  testsupport::TemporaryDirectory directory;
  ImageMapping mapping;
  Engraving engraving;
  int rows = -1;
};

// The plainest path, with no outside tool: the picture goes through the native writer and must
// come back with every pixel unchanged.
TEST_F(TexturePictureTest, ANativePictureLoadsRowByRow) {
  gifclients::writeNative("lettre.kld", kWidth, kHeight, letter);
  ASSERT_EQ(loadMapping("lettre.kld"), -1);
  EXPECT_EQ(rows, kHeight);
  EXPECT_EQ(mapping.picture.width, kWidth);
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::drawnRgb(kWidth, kHeight, letter));
}

// Announces 4 by 6 pixels but writes a single row, so rows 1 to 5 have to be supplied by the
// loader. The upper-case extension must be recognised as well.
TEST_F(TexturePictureTest, AShortNativePictureEndsInBlackRows) {
  currentRun().options.resumeRender = 0;
  int firstLine = 0;
  NativePicture* picture = openNativePicture("court.KLD", 4, 6, firstLine, 6, nullptr);
  // Every byte is 99, so the check does not depend on how the channels are arranged within a
  // native row.
  std::vector<std::uint8_t> line(16, 99);
  writeNativeLine(*picture, line.data());
  closeNativePicture(*picture);
  ASSERT_EQ(loadEngraving("court.KLD"), -1);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(engraving.picture.red[0][3], 99);
  EXPECT_EQ(engraving.picture.green[5][0], 0);
  EXPECT_DOUBLE_EQ(engraving.darkest, 0.0);  // the missing rows are black pixels too
}

TEST_F(TexturePictureTest, TargaFromNetpbmIsTurnedIntoPictureOrder) {
  // pamtotga stores the bottom row first, after an identification field.
  gifclients::writeFile("source.ppm", ppmOf(kWidth, kHeight, letter));
  const gifclients::Command made = gifclients::run("pamtotga -name lettre -rgb -norle source.ppm");
  ASSERT_EQ(made.status, 0);
  gifclients::writeFile("lettre.tga", made.out);
  const std::string file = made.out;
  // These checks guard the test's premise: there is data after the 18-byte header, the
  // identification field is not empty, and bit 0x20 of the descriptor at offset 17 is clear, which
  // means bottom row first. If the tool wrote otherwise, the load could succeed without exercising
  // the turning of rows.
  ASSERT_GT(file.size(), 18u);
  ASSERT_GT(file[0], 0);
  ASSERT_EQ(file[17] & 0x20, 0);
  ASSERT_EQ(loadMapping("lettre.tga"), -1);
  EXPECT_EQ(rows, kHeight);
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::drawnRgb(kWidth, kHeight, letter));
}

TEST_F(TexturePictureTest, TargaFromImageMagickLoadsInPictureOrder) {
  // ImageMagick 6 stores the top row first whatever it says, so it is told to say so.
  magickPicture("tga:lettre.tga", kWidth, kHeight, letter, "-compress none -orient TopLeft");
  ASSERT_EQ(loadMapping("lettre.tga"), -1);
  EXPECT_EQ(rows, kHeight);
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::drawnRgb(kWidth, kHeight, letter));
  // A second opinion that does not rest on the drawing: ImageMagick decodes the same file.
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::magickRgb("lettre.tga"));
}

// A round trip from native file to export to Targa reader. It shows that writer and reader agree
// on row and channel order; the tests with files from other tools show that both are not wrong in
// the same way.
TEST_F(TexturePictureTest, OurOwnTargaExportLoadsTheSame) {
  gifclients::writeNative("f.kld", kWidth, kHeight, letter);
  ASSERT_EQ(exportTarga("f", 0), ExportStatus::written);
  ASSERT_EQ(loadMapping("f.tga"), -1);
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::drawnRgb(kWidth, kHeight, letter));
}

TEST_F(TexturePictureTest, ATargaIdentificationFieldIsSkipped) {
  // The text is 12 bytes long, as much as the four pixels that follow. A reader that did not skip
  // it would take its letters for the whole picture. Descriptor 0x00 puts the bottom row first.
  std::string file = targaHeader(2, 2, 2, 24, 0x00, "made by hand");
  // Bottom row first: (blue, green, red) per pixel.
  file += std::string("\x03\x02\x01\x06\x05\x04", 6);  // bottom row: (1,2,3) (4,5,6)
  file += std::string("\x09\x08\x07\x0c\x0b\x0a", 6);  // top row: (7,8,9) (10,11,12)
  gifclients::writeFile("main.tga", file);
  ASSERT_EQ(loadMapping("main.tga"), -1);
  EXPECT_EQ(channelsAsRgb(mapping.picture), (Bytes{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
}

// One refused header with the text expected from each loader. The name becomes the test's suffix.
struct RefusedTarga {
  const char* name;
  int type;
  int depth;
  const char* mappingMessage;
  const char* engravingMessage;
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const RefusedTarga& refused, std::ostream* out) { *out << refused.name; }

class RefusedTargaTest : public TexturePictureTest,
                         public ::testing::WithParamInterface<RefusedTarga> {};

TEST_P(RefusedTargaTest, StopsWithItsMessage) {
  const RefusedTarga& refused = GetParam();
  // Sixteen bytes are enough for 2 x 2 pixels even at 32 bits, so the refusal comes from the type
  // or depth in the header and not from missing data.
  gifclients::writeFile("bois.tga", targaHeader(refused.type, 2, 2, refused.depth, 0x20) +
                                        std::string(16, '\x40'));
  EXPECT_EQ(loadMapping("bois.tga"), kExitFatalStop);
  EXPECT_TRUE(printed(refused.mappingMessage)) << platform::consoleTranscript();
  // Without this the second search would also run over the output of the first load.
  platform::clearConsoleTranscript();
  EXPECT_EQ(loadEngraving("bois.tga"), kExitFatalStop);
  EXPECT_TRUE(printed(refused.engravingMessage)) << platform::consoleTranscript();
}

// Types 1 and 3 are refused by their signature, and type 10, run-length coded, by its compression.
// The last case has the accepted type 2, so its depth alone makes the difference. GoogleTest
// allows just letters, digits and underscores in the suffixes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedTargaTest,
    ::testing::Values(
        RefusedTarga{"ColourMapped", 1, 8, "Fichier texture BOIS.TGA :\n · signature TGA invalide.",
                     "Fichier à graver BOIS.TGA :\n · signature TGA invalide."},
        RefusedTarga{"Grey", 3, 8, "Fichier texture BOIS.TGA :\n · signature TGA invalide.",
                     "Fichier à graver BOIS.TGA :\n · signature TGA invalide."},
        RefusedTarga{"RunLength", 10, 24, "Fichier texture BOIS.TGA :\n · TGA compressé.",
                     "Fichier à graver BOIS.TGA :\n · TGA compressé."},
        RefusedTarga{"ThirtyTwoBits", 2, 32, "BOIS.TGA :\n · TGA de 32 bits par pixel.",
                     "Fichier à graver BOIS.TGA :\n · TGA de 32 bits par pixel."}),
    [](const ::testing::TestParamInfo<RefusedTarga>& info) { return std::string(info.param.name); });

TEST_F(TexturePictureTest, AHugeTargaWithoutPixelsLoadsBlackWithoutHoldingItsSize) {
  // The single pixel is stored blue, green, red, so 0x30 is its red value. The header announces
  // 65535 x 65535 pixels, nearly 13 GB in three channels.
  gifclients::writeFile("vide.tga", targaHeader(2, 65535, 65535, 24, 0x20) + "\x10\x20\x30");
  ASSERT_EQ(loadMapping("vide.tga"), -1);
  EXPECT_EQ(rows, 65535);
  EXPECT_EQ(mapping.picture.red[0][0], 0x30);
  EXPECT_EQ(mapping.picture.red[0][1], 0);
  EXPECT_EQ(mapping.picture.blue[65534][65534], 0);
  // Ten megabytes over 65535 rows is about 160 bytes a row, while one channel of one row has 65535
  // pixels. The missing rows therefore cannot each have storage of their own.
  EXPECT_LT(poolTotal(), 10ul * 1024 * 1024);
}

// The drawing has three colours, so a GIF palette holds it without loss and the result can be
// compared with the drawing itself as well.
TEST_F(TexturePictureTest, GifFromImageMagickLoadsThePixelsItDecodes) {
  magickPicture("gif87:lettre.gif", kWidth, kHeight, letter);
  ASSERT_EQ(loadMapping("lettre.gif"), -1);
  EXPECT_EQ(rows, kHeight);
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::magickRgb("lettre.gif"));
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::drawnRgb(kWidth, kHeight, letter));
}

TEST_F(TexturePictureTest, AManyColouredGifFromImageMagickLoadsToo) {
  // No channel wraps: the greatest values are 237, 238 and 127. The 9600 pixels all differ in
  // colour, far more than the 256 a GIF table can hold, so ImageMagick's decoding is the reference
  // here and not the drawing.
  const auto shades = [](int x, int y) {
    return Rgb{std::uint8_t(x * 3), std::uint8_t(y * 2), std::uint8_t(x ^ y)};
  };
  magickPicture("gif87:shades.GIF", 80, 120, shades);
  ASSERT_EQ(loadMapping("shades.GIF"), -1);
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::magickRgb("shades.GIF"));
}

TEST_F(TexturePictureTest, TheKindsAreTriedNativeThenTargaThenGif) {
  // The name contains two extensions, while the "tga:" prefix makes the content Targa whatever the
  // ending says. Loading succeeds if ".tga" is tried before ".gif" and is accepted inside the
  // name; the GIF reader would refuse this content.
  magickPicture("tga:BOIS.TGA.GIF", kWidth, kHeight, letter, "-compress none -orient TopLeft");
  ASSERT_EQ(loadMapping("BOIS.TGA.GIF"), -1);
  EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::drawnRgb(kWidth, kHeight, letter));
}

// The extension decides, not the content. Messages show the file name in capitals although it was
// given in lower case.
TEST_F(TexturePictureTest, AnUnknownKindIsNotValid) {
  gifclients::writeFile("bois.bmp", "whatever");
  EXPECT_EQ(loadMapping("bois.bmp"), kExitFatalStop);
  EXPECT_TRUE(printed("\nS T O P !\nLe fichier texture BOIS.BMP n'est pas valable."));
  EXPECT_EQ(loadEngraving("bois.bmp"), kExitFatalStop);
  EXPECT_TRUE(printed("\nS T O P !\nLe fichier à graver BOIS.BMP n'est pas valable."));
}

TEST_F(TexturePictureTest, MissingFilesNameTheirKind) {
  // The ending shared by the three messages. Their openings differ by reader: for an engraving,
  // the GIF one says "fichier texture" where the Targa one says "fichier".
  const std::string texture = "car introuvable ou inexistant.";
  EXPECT_EQ(loadMapping("absent.kld"), kExitFatalStop);
  EXPECT_TRUE(printed("\nS T O P !\nProblème pour ouvrir fichier texture ABSENT.KLD\n" + texture));
  EXPECT_EQ(loadEngraving("absent.tga"), kExitFatalStop);
  EXPECT_TRUE(printed("\nS T O P !\nProblème pour ouvrir fichier ABSENT.TGA\n" + texture));
  EXPECT_EQ(loadEngraving("absent.gif"), kExitFatalStop);
  EXPECT_TRUE(printed("\nS T O P !\nProblème pour ouvrir fichier texture ABSENT.GIF\n" + texture));
}

TEST_F(TexturePictureTest, ZeroSizedPicturesAreNotValid) {
  gifclients::writeFile("plat.tga", targaHeader(2, 0, 5, 24, 0x20));
  EXPECT_EQ(loadMapping("plat.tga"), kExitFatalStop);
  EXPECT_TRUE(printed("Le fichier texture PLAT.TGA n'est pas valable."));
  // The explicit length of 10 is needed because the literal starts with a zero byte, which would
  // otherwise end the string at once.
  gifclients::writeFile("plat.kld", std::string("\x00\x05\x00\x00\x00\x00\x00\x00\x00\x18", 10));
  EXPECT_EQ(loadEngraving("plat.kld"), kExitFatalStop);
  EXPECT_TRUE(printed("Le fichier à graver PLAT.KLD n'est pas valable."));
}

TEST_F(TexturePictureTest, AnEngravingOfOneGreyKeepsTheOtherBoundAtAHalf) {
  // 204 / 255 = 0.8. That raises the brightest bound above its start of 0.5, but no pixel lies
  // below 0.5, so the darkest bound stays where it began.
  gifclients::writeNative("gris.kld", 9, 7, [](int, int) { return Rgb{204, 204, 204}; });
  ASSERT_EQ(loadEngraving("gris.kld"), -1);
  EXPECT_DOUBLE_EQ(engraving.brightest, 0.8);
  EXPECT_DOUBLE_EQ(engraving.darkest, 0.5);
}

TEST_F(TexturePictureTest, AnEngravingFindsItsDarkestAndBrightestPixels) {
  magickPicture("gif87:relief.gif", 5, 5, [](int x, int y) {
    if (x == 1 && y == 3) return Rgb{255, 255, 255};
    // Brightness is the mean of the three channels: (0 + 0 + 51) / 3 / 255 is about 0.067. The
    // background gives 318 / 3 / 255, about 0.42, and so sets neither bound.
    if (x == 4 && y == 0) return Rgb{0, 0, 51};
    return Rgb{128, 100, 90};
  });
  ASSERT_EQ(loadEngraving("relief.gif"), -1);
  EXPECT_DOUBLE_EQ(engraving.brightest, 1.0);
  EXPECT_DOUBLE_EQ(engraving.darkest, (51 / 255.0) / 3);
}

// ---- GIF files refused or damaged ----

std::string gifFromMagick(const gifclients::Drawing& draw, const std::string& options = "") {
  // The "gif87:" prefix fixes the version the reader accepts. The file also stays on disk as
  // made.gif, which the interlace test loads directly.
  magickPicture("gif87:made.gif", kWidth, kHeight, draw, options);
  return gifclients::readFile("made.gif");
}

std::size_t imageSeparatorOf(const std::string& gif) {
  // The low three bits n of byte 10 give a table of 2 << n entries, three bytes each, after 13
  // bytes of signature and screen description. With n = 1 there are 4 entries and the separator is
  // at 13 + 12 = 25. This holds when a global table is present and the image follows it directly.
  const int entries = 2 << (static_cast<unsigned char>(gif[10]) & 7);
  return 13 + 3 * static_cast<std::size_t>(entries);
}

TEST_F(TexturePictureTest, Gif89aIsRefusedByItsSignature) {
  magickPicture("gif:neuf.gif", kWidth, kHeight, letter);
  // Confirms that convert wrote the newer version for this drawing; otherwise the refusal below
  // would not be about the signature.
  ASSERT_EQ(gifclients::readFile("neuf.gif").substr(0, 6), "GIF89a");
  EXPECT_EQ(loadMapping("neuf.gif"), kExitFatalStop);
  EXPECT_TRUE(printed("\nS T O P !\nFichier texture NEUF.GIF :\n · signature GIF invalide."));
}

TEST_F(TexturePictureTest, AnInterlacedGifIsRefused) {
  gifFromMagick(letter, "-interlace GIF");
  EXPECT_EQ(loadEngraving("made.gif"), kExitFatalStop);
  EXPECT_TRUE(printed(" · format GIF entrelacé.\nKaleid ne travaille qu'avec du GIF non-entrelacé."));
}

TEST_F(TexturePictureTest, ALongNameStillGivesTheWholeMessage) {
  // The name has 64 characters and the message adds two more lines, so text cut at a fixed length
  // would show here.
  const std::string name = "une_texture_dont_le_nom_est_vraiment_tres_long_pour_un_ecran.gif";
  magickPicture("gif87:" + name, kWidth, kHeight, letter, "-interlace GIF");
  EXPECT_EQ(loadMapping(name), kExitFatalStop);
  EXPECT_TRUE(printed("Fichier texture UNE_TEXTURE_DONT_LE_NOM_EST_VRAIMENT_TRES_LONG_POUR_UN_ECRAN.GIF :\n"
                      " · format GIF entrelacé.\nKaleid ne travaille qu'avec du GIF non-entrelacé."))
      << platform::consoleTranscript();
}

// One way to spoil a good GIF. The damage is a plain function pointer, which a lambda without
// captures converts to.
struct DamagedGif {
  const char* name;
  void (*damage)(std::string& gif);
  const char* message;
};

void PrintTo(const DamagedGif& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedGifTest : public TexturePictureTest, public ::testing::WithParamInterface<DamagedGif> {};

TEST_P(DamagedGifTest, StopsWithItsMessage) {
  std::string gif = gifFromMagick(letter);
  GetParam().damage(gif);
  gifclients::writeFile("abime.gif", gif);
  EXPECT_EQ(loadMapping("abime.gif"), kExitFatalStop);
  EXPECT_TRUE(printed(GetParam().message)) << platform::consoleTranscript();
}

// Byte 10 of the file and byte 9 from the separator each carry a table flag in their top bit: the
// first is cleared, the second set. Byte 6 is the low byte of the screen width. The cut at 14
// bytes past the separator leaves the ten-byte image descriptor, the code size, a block length and
// two bytes of codes, too few for the picture.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedGifTest,
    ::testing::Values(
        DamagedGif{"NoGlobalTable", [](std::string& gif) { gif[10] = static_cast<char>(gif[10] & 0x7f); },
                   "Fichier texture ABIME.GIF :\n · palette de couleurs globale attendue."},
        DamagedGif{"LocalTable",
                   [](std::string& gif) { gif[imageSeparatorOf(gif) + 9] |= static_cast<char>(0x80); },
                   "Fichier texture ABIME.GIF :\n · palette de couleurs globale attendue."},
        DamagedGif{"NoSeparator", [](std::string& gif) { gif[imageSeparatorOf(gif)] = '!'; },
                   "Fichier texture ABIME.GIF :\n · séparateur d'image attendu."},
        DamagedGif{"ScreenWiderThanImage",
                   [](std::string& gif) { gif[6] = static_cast<char>(kWidth + 1); },
                   // 143 pixels in rows of 14 leave a row of 3.
                   "\nS T O P !\n≡ Texture Plaquer image :\n · mauvaise longueur de ligne (3)."},
        DamagedGif{"CutShort", [](std::string& gif) { gif.resize(imageSeparatorOf(gif) + 14); },
                   " · mauvaise longueur de ligne ("}),
    [](const ::testing::TestParamInfo<DamagedGif>& info) { return std::string(info.param.name); });

TEST_F(TexturePictureTest, AnEngravingRowOfTheWrongLengthHasItsOwnMessage) {
  std::string gif = gifFromMagick(letter);
  // The screen becomes 14 wide while the image still decodes to 143 pixels: ten full rows and one
  // of 3, as for the mapping but with the engraving's wording.
  gif[6] = static_cast<char>(kWidth + 1);
  gifclients::writeFile("abime.gif", gif);
  EXPECT_EQ(loadEngraving("abime.gif"), kExitFatalStop);
  EXPECT_TRUE(printed("\nS T O P !\n≡ Fichier de structure Graver image :\n · mauvaise longueur de ligne (3)."));
}

// A GIF of 4 x 1 with a two-bit code stream written by hand after the table.
std::string handMadeGif(const std::string& codeStream) {
  // The table holds black, red, green and blue as entries 0 to 3. The image descriptor's position
  // and size are all zero, so the expected 4 x 1 picture follows from the screen size and the
  // codes. The caller supplies the code size, the data blocks and the closing zero block.
  std::string gif = "GIF87a" + littleEndian16(4) + littleEndian16(1);
  gif += std::string("\x81\x00\x00", 3);  // global table of 4 entries
  gif += std::string("\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff", 12);
  gif += "\x2c" + std::string(8, '\0') + '\0';
  return gif + codeStream + ";";
}

TEST_F(TexturePictureTest, BadCodesStopTheLoading) {
  // Code size 2: clear (4), 2, then 7 while 6 is the next free code, 3, and the end code 5
  // in 4 bits; least significant bit first: 001 010 111 110 1010 -> bytes 0xd4 0x57.
  gifclients::writeFile("codes.gif", handMadeGif(std::string("\x02\x02\xd4\x57\x00", 5)));
  // With four colours, 4 and 5 are the clear and end codes and new entries start at 6. Right after
  // the first colour the largest code that can have a meaning is 6, so 7 refers to nothing.
  EXPECT_EQ(loadMapping("codes.gif"), kExitFatalStop);
  EXPECT_TRUE(printed("Fichier texture CODES.GIF :\n · mauvaise somme de code retournée."));
}

// A code size of 12 would make the first codes 13 bits wide, beyond the 12 bits GIF allows. Unlike
// a bad code, this is reported without ending the run: the row is still counted and its pixels are
// black.
TEST_F(TexturePictureTest, ADecoderStateIsShownAndTheLoadingGoesOn) {
  gifclients::writeFile("etat.gif", handMadeGif(std::string("\x0c\x01\x00\x00", 4)));
  ASSERT_EQ(loadMapping("etat.gif"), -1);
  EXPECT_TRUE(printed("\nDécodeur GIF retourne état -20."));
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(mapping.picture.red[0][3], 0);
}

TEST_F(TexturePictureTest, AHandMadeGifMapsItsIndicesThroughTheTable) {
  // Clear, 1, 2, 3, 0, end: codes 4 1 2 3 (3 bits), then 0 and 5 in 4 bits.
  // Bits, least significant first: 001 100 010 110 0000 1010 -> bytes 0x8c 0x06 0x05.
  gifclients::writeFile("main.gif", handMadeGif(std::string("\x02\x03\x8c\x06\x05\x00", 6)));
  ASSERT_EQ(loadMapping("main.gif"), -1);
  // The codes widen to 4 bits after index 3 because entries 6 and 7 are then taken and the next
  // one is 8. The indices 1, 2, 3, 0 come out as red, green, blue and black.
  EXPECT_EQ(channelsAsRgb(mapping.picture), (Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}));
}

TEST_F(TexturePictureTest, ExtraGifRowsAreLeftOut) {
  std::string gif = gifFromMagick(letter);
  // Byte 8 is the low byte of the screen height. Surplus rows are dropped quietly, whereas a wrong
  // width stops the run. The expected data is the first 3 x 13 x 4 = 156 bytes of the drawing.
  gif[8] = 4;  // the screen says 4 rows, the image holds 11
  gifclients::writeFile("haut.gif", gif);
  ASSERT_EQ(loadMapping("haut.gif"), -1);
  EXPECT_EQ(rows, 4);
  const Bytes all = gifclients::drawnRgb(kWidth, kHeight, letter);
  EXPECT_EQ(channelsAsRgb(mapping.picture), Bytes(all.begin(), all.begin() + 3 * kWidth * 4));
}

// ---- PNG pictures made by ImageMagick, every kind

struct PngKind {
  // Labels a failure in the trace and also selects the upper-case file name in the loop.
  const char* what;
  const char* options;  // for convert, before the output name
};

TEST_F(TexturePictureTest, PngPicturesOfEveryKindLoadAsTheirPixels) {
  // Sixteen-bit samples must come back as the drawing's eight-bit values, and palette entries as
  // their colours. Interlacing is accepted here, unlike in a GIF. The first four kinds overwrite
  // the same file in turn.
  const PngKind kinds[] = {
      {"rgb", "png24:lettre.png"},
      {"rgb 16 bits", "-depth 16 png48:lettre.png"},
      {"palette", "png8:lettre.png"},
      {"interlaced", "-interlace PNG png24:lettre.png"},
      {"upper-case name", "png24:LETTRE.PNG"},
  };
  for (const PngKind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    magickPicture(kind.options, kWidth, kHeight, letter);
    const std::string name = std::string(kind.what) == "upper-case name" ? "LETTRE.PNG" : "lettre.png";
    ASSERT_EQ(loadMapping(name), -1) << platform::consoleTranscript();
    EXPECT_EQ(rows, kHeight);
    EXPECT_EQ(channelsAsRgb(mapping.picture), gifclients::drawnRgb(kWidth, kHeight, letter));
    // The loop stays within one test, so the cleanup between tests does not help: the pool is
    // reset and the record replaced, and the next kind starts with no trace of the last picture.
    resetPool();
    mapping = ImageMapping{};
  }
}

TEST_F(TexturePictureTest, AGreyPngEngravesWithItsBrightestAndDarkest) {
  const gifclients::Drawing grey = [](int x, int) {
    // Column 0 is 51 and column 1 is 204, giving the bounds 0.2 and 0.8; column 2 lies between
    // them. Checking red and blue shows that the single grey value reaches more than one channel.
    const std::uint8_t level = static_cast<std::uint8_t>(x == 0 ? 51 : x == 1 ? 204 : 102);
    return Rgb{level, level, level};
  };
  magickPicture("-type Grayscale -depth 8 png:gris.png", 3, 2, grey);
  ASSERT_EQ(loadEngraving("gris.png"), -1) << platform::consoleTranscript();
  EXPECT_EQ(engraving.picture.red[1][1], 204);
  EXPECT_EQ(engraving.picture.blue[0][0], 51);
  EXPECT_DOUBLE_EQ(engraving.brightest, 0.8);
  EXPECT_DOUBLE_EQ(engraving.darkest, 0.2);
}

// libpng takes the data in pieces of 8 KB: the picture is larger, so the rows of the first
// pieces come before the cut.
TEST_F(TexturePictureTest, APngCutShortKeepsItsRowsAndTheRestIsBlack) {
  // Without compression a row takes about 601 bytes, so half the file reaches to around row 50.
  // Row 10 lies well before the cut and row 99 well after it.
  magickPicture("-define png:compression-level=0 png24:long.png", 200, 100, letter);
  std::string file = gifclients::readFile("long.png");
  gifclients::writeFile("court.png", file.substr(0, file.size() / 2));
  ASSERT_EQ(loadMapping("court.png"), -1) << platform::consoleTranscript();
  EXPECT_EQ(rows, 100);
  EXPECT_EQ(mapping.picture.red[0][0], letter(0, 0)[0]);
  EXPECT_EQ(mapping.picture.blue[10][0], letter(0, 10)[2]);
  // The drawing has blue 205 at this place, so zero shows that the row was filled in and not read.
  EXPECT_EQ(mapping.picture.blue[99][199], 0);
}

TEST_F(TexturePictureTest, APngThatCannotBeReadStopsWithItsMessage) {
  magickPicture("png24:bon.png", kWidth, kHeight, letter);
  std::string damaged = gifclients::readFile("bon.png");
  const std::size_t idat = damaged.find("IDAT");
  // The four letters of the chunk type come first, so this is the fifth byte of the compressed
  // data. The exclusive or with a nonzero value is certain to change it, while the signature stays
  // valid: the file passes the first test and fails in decoding.
  damaged[idat + 8] = static_cast<char>(damaged[idat + 8] ^ 0x5a);
  gifclients::writeFile("abime.png", damaged);
  gifclients::writeFile("faux.png", "GIF87a, not a PNG");
  struct Case {
    const char* name;
    bool engraving;
    const char* message;
  };
  const Case cases[] = {
      {"faux.png", false, "Fichier texture FAUX.PNG :\n · signature PNG invalide."},
      {"faux.png", true, "Fichier à graver FAUX.PNG :\n · signature PNG invalide."},
      {"abime.png", false, "Fichier texture ABIME.PNG :\n · fichier PNG illisible."},
      {"absent.png", false, "Problème pour ouvrir fichier texture ABSENT.PNG"},
      {"absent.png", true, "Problème pour ouvrir fichier ABSENT.PNG"},
  };
  for (const Case& c : cases) {
    // Several cases share a file name or part of a message, so each one starts with an empty
    // transcript.
    platform::clearConsoleTranscript();
    const int status = c.engraving ? loadEngraving(c.name) : loadMapping(c.name);
    EXPECT_EQ(status, kExitFatalStop) << c.name;
    EXPECT_TRUE(printed(c.message)) << c.name << ": " << platform::consoleTranscript();
    resetPool();
  }
}

}  // namespace

}  // namespace renderer
