/*
 * Shows pictures on an emulated card and checks the pixels, the palette, the video mode and the
 * returned outcome. In the tests that use show(), a fixture takes the decoder's place: it hands
 * header, colour map and rows to the display's sink and keeps the decoding options the display
 * chose. Other tests go through showPicture, with real files and the real readers. Keys must be
 * scripted before a picture is shown, since the call returns only when the picture has ended.
 * Card, configuration and options belong to the test fixture and carry over from one show to the
 * next within a test.
 */
#include "viewer/display/show_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/card/pc_video.h"
#include "platform/speaker.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "tests/support/testing.h"
#include "videocard/config_file.h"
#include "viewer/display/picture_card.h"
#include "viewer/display/picture_defaults.h"
#include "viewer/display/picture_session.h"
#include "viewer/display/show_picture_testing.h"
#include "viewer/decoders/reader_testing.h"

namespace viewer {
using namespace videocard;

namespace {

// A picture handed to the display through the decoder interface, row by row.
struct FixturePicture {
  // The header is what the display bases its choice of mode on; the output tells the form in which
  // the rows really come. The fixture does not check that the two agree.
  PictureHeader header;
  PictureOutput output;
  // False leaves out the colour map call although the output says it is colour-mapped.
  bool sendMap = true;
  ColourMap map;
  std::vector<std::uint8_t> pixels;  // output rows, top down
  // Filled in by the display while it is shown, so a test reads it afterwards.
  DecodeOptions chosen;              // what the display asked for
  std::vector<const char*> warnings;  // given to the sink before the rows
};

// The decoder's parameters have no place for a fixture, so it is reached through this pointer. It
// must be set before each show and points at a local of the running test.
FixturePicture* currentPicture = nullptr;

// Format and text get the same message, as nothing has to be written into it; the text is cut to
// its buffer.
DecodeResult failWith(DecodeResult result, const char* message) {
  result.failed = true;
  result.error.format = message;
  std::snprintf(result.error.text, sizeof result.error.text, "%s", message);
  return result;
}

// Calls the sink in a fixed order: method, output start, colour map, warnings, rows, output end. A
// message returned by one of the checked calls stops the picture there, so endOutput is reached
// only when each row was taken. The stream is never read, which is why the content of pic.gif does
// not matter to this decoder.
DecodeResult fixtureDecode(codecs::ByteStream&, const PictureSink& sink, int, const char*) {
  FixturePicture& picture = *currentPicture;
  DecodeResult result;
  result.sawHeader = true;
  result.header = picture.header;
  if (const char* stop = sink.selectMethod(sink.context, picture.header, picture.chosen))
    return failWith(result, stop);
  if (const char* stop = sink.startOutput(sink.context, picture.output))
    return failWith(result, stop);
  if (picture.output.colourMapped && picture.sendMap) {
    if (const char* stop = sink.colourMap(sink.context, picture.map)) return failWith(result, stop);
  }
  for (const char* warning : picture.warnings) sink.message(sink.context, warning);
  // Rows follow each other without padding: 5 pixels of 3 components take 15 bytes.
  const std::size_t rowSize =
      static_cast<std::size_t>(picture.output.width) * picture.output.components;
  for (int row = 0; row < picture.output.height; ++row) {
    if (const char* stop = sink.row(sink.context, picture.pixels.data() + row * rowSize, row))
      return failWith(result, stop);
  }
  sink.endOutput(sink.context);
  return result;
}

// Colour-mapped: pixel (x, y) is index (x + 3y) mod 256; entry i is (i, 255 - i, 2i).
FixturePicture mappedPicture(int width, int height) {
  FixturePicture picture;
  picture.header.format = PictureFormat::gif;
  picture.header.width = width;
  picture.header.height = height;
  picture.header.components = 1;
  picture.header.colourSpace = ColourSpace::rgb;
  picture.header.ownColourMap = true;
  picture.output = {width, height, 1, ColourSpace::rgb, true};
  picture.map.count = 256;
  for (int i = 0; i < 256; ++i) {
    picture.map.red[i] = static_cast<std::uint8_t>(i);
    picture.map.green[i] = static_cast<std::uint8_t>(255 - i);
    // Blue wraps above entry 127: entry 200 holds 400 - 256 = 144.
    picture.map.blue[i] = static_cast<std::uint8_t>(2 * i);
  }
  // Neighbours differ by 1 across and by 3 down, so a picture shifted by a pixel or a row gives
  // other values.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels.push_back(static_cast<std::uint8_t>(x + 3 * y));
  return picture;
}

// Full colour: pixel (x, y) is (40x, 50y, 200 - 10x), the first components kept below 256.
FixturePicture rgbPicture(int width, int height) {
  FixturePicture picture;
  picture.header.format = PictureFormat::ppm;
  picture.header.width = width;
  picture.header.height = height;
  picture.header.components = 3;
  picture.header.colourSpace = ColourSpace::rgb;
  picture.output = {width, height, 3, ColourSpace::rgb, false};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red wraps from x = 7 and green from y = 6; the larger pictures made here serve tests that
      // do not look at these values or that overwrite them.
      picture.pixels.push_back(static_cast<std::uint8_t>(40 * x));
      picture.pixels.push_back(static_cast<std::uint8_t>(50 * y));
      picture.pixels.push_back(static_cast<std::uint8_t>(200 - 10 * x));
    }
  }
  return picture;
}

// The last number of a mode is its bytes per line: 640 pixels take 1280 bytes at 16 bits and 1920
// at 24 bits.
constexpr ModeEntry kVga256{kCardVga, 320, 200, kColour256, 0x13, 0, 320};
constexpr ModeEntry kVesa256{kCardVesa, 640, 480, kColour256, 0x4f02, 0x101, 640};
constexpr ModeEntry kVesa800{kCardVesa, 800, 600, kColour256, 0x4f02, 0x103, 800};
constexpr ModeEntry kVesa16Bits{kCardVesa, 640, 480, kColourHigh16, 0x4f02, 0x111, 1280};
constexpr ModeEntry kVesa24Bits{kCardVesa, 640, 480, kColourTrue24, 0x4f02, 0x112, 1920};

// Drops the low 3, 2 and 3 bits: (40, 0, 190) becomes 5 << 11 | 0 | 23 = 10263.
std::uint32_t word565(int red, int green, int blue) {
  return static_cast<std::uint32_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

class ShowPicture : public ShownPictureTesting {
 protected:
  void SetUp() override {
    ShownPictureTesting::SetUp();
    // The file has to exist and hold at least one byte, because a missing or an empty one ends the
    // picture before any decoding.
    directory_.write("pic.gif", "G");
  }
  void TearDown() override {
    ShownPictureTesting::TearDown();
    // The picture was a local of the test, so the pointer must not outlive it.
    currentPicture = nullptr;
  }

  // Without controls the call returns as soon as the picture is drawn. With controls it waits for
  // an ending key, which the test must have scripted.
  PictureOutcome show(FixturePicture& picture, bool controlsOn = true) {
    currentPicture = &picture;
    options_.controlsOn = controlsOn;
    return presentPicture(card_, "pic.gif", config_, options_, fixtureDecode);
  }

  // Keys for the loop after the picture: not seen by the polls made while decoding.
  void keysAfterDrawing(std::initializer_list<int> keys) {
    for (int key : keys) platform::scriptKey(key, 1000000);
  }

  // The DAC holds six bits a component, hence the divisions by 4 in the expected values.
  platform::DacColour dac(int index) const { return platform::dacEntry(*machine_, index); }
};

TEST_F(ShowPicture, EightBitPictureIsDrawnCentredWithItsPalette) {
  useModes({kVesa256, kVga256});
  FixturePicture picture = mappedPicture(8, 6);
  const PictureOutcome outcome = show(picture, false);
  EXPECT_TRUE(outcome.drawn);
  EXPECT_TRUE(outcome.screenShown);
  EXPECT_FALSE(outcome.failed) << outcome.error;
  // Without controls no key decides the ending; it is then "next".
  EXPECT_EQ(outcome.ending, PictureEnding::next);
  ASSERT_EQ(mode().width, 320);  // the smallest mode that holds it
  ASSERT_EQ(mode().bitsPerPixel, 8);
  const int left = (320 - 8) / 2, top = (200 - 6) / 2;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(left + x, top + y), static_cast<unsigned>(x + 3 * y));
  // The columns just left and right of the picture keep the cleared background.
  EXPECT_EQ(pixel(left - 1, top), 0u);
  EXPECT_EQ(pixel(left + 8, top), 0u);
  // The pixels use indexes 0 to 22 only, so entry 100 shows that the palette is loaded beyond the
  // colours in use. It holds (100, 155, 200).
  EXPECT_EQ(dac(100).red, 100 / 4);
  EXPECT_EQ(dac(100).green, 155 / 4);
  EXPECT_EQ(dac(100).blue, 200 / 4);
  EXPECT_EQ(picture.chosen.quantizeColours, 0);  // not JPEG: our readers deliver as they are
}

TEST_F(ShowPicture, HighColourPictureIsPackedFiveSixFive) {
  // A full colour picture takes the 16-bit mode although a 256 colour mode of the same size comes
  // first in the list.
  useModes({kVesa256, kVesa16Bits});
  FixturePicture picture = rgbPicture(5, 4);
  show(picture, false);
  ASSERT_EQ(mode().bitsPerPixel, 16);
  const int left = (640 - 5) / 2, top = (480 - 4) / 2;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(pixel(left + x, top + y), word565(40 * x, 50 * y, 200 - 10 * x));
}

TEST_F(ShowPicture, FullColourRowsInA256ColourModeTakeThreeThreeTwoLevels) {
  useModes({kVga256});
  FixturePicture picture = rgbPicture(5, 1);
  show(picture, false);
  const int left = (320 - 5) / 2, top = (200 - 1) / 2;
  for (int x = 0; x < 5; ++x) {
    // The index packs red, green and blue as 3, 3 and 2 bits, each rounded to the nearest level.
    // For x = 1, red 40 gives 407 / 255 = 1 and blue 190 gives 697 / 255 = 2, so the index is 1 <<
    // 5 | 2 = 34.
    const unsigned index = pixel(left + x, top);
    const int red = 40 * x, green = 50 * 0, blue = 200 - 10 * x;
    EXPECT_EQ(index, static_cast<unsigned>((red * 7 + 127) / 255 << 5 | (green * 7 + 127) / 255 << 2 |
                                           (blue * 3 + 127) / 255)) << x;
    // Each level the nearest of the 3-3-2 levels: within half a step (DAC in 6 bits).
    EXPECT_NEAR(dac(static_cast<int>(index)).red * 4, red, 18 + 3);
    // Blue has steps of 255 / 3 = 85 and red of 255 / 7, about 36; half a step is 43 and 18. The 3
    // more allow for the two low bits the DAC drops.
    EXPECT_NEAR(dac(static_cast<int>(index)).blue * 4, blue, 43 + 3);
  }
}

TEST_F(ShowPicture, TrueColourJpegComponentOrderFollowsTheOption) {
  useModes({kVesa24Bits});
  FixturePicture picture = rgbPicture(2, 1);
  // Only the format changes. The fixture still sends its plain rows, whatever decoding options are
  // chosen.
  picture.header.format = PictureFormat::jpeg;
  show(picture, false);
  const int left = (640 - 2) / 2, top = (480 - 1) / 2;
  // readPixel gives blue | green << 8 | red << 16 as stored blue, green, red.
  EXPECT_EQ(pixel(left + 1, top), (40u << 16) | 190u);
  EXPECT_TRUE(picture.chosen.ycbcrOutput);
  config_.list = kListJpegRgbOrder;
  show(picture, false);
  // The same pixel (40, 0, 190) with red and blue in each other's place.
  EXPECT_EQ(pixel(left + 1, top), 40u | (190u << 16));
}

TEST_F(ShowPicture, TheSameModeIsOnlyClearedAndAForgottenModeIsSetAgain) {
  useModes({kVga256});
  FixturePicture wide = mappedPicture(300, 4);
  show(wide, false);
  FixturePicture small = mappedPicture(2, 2);
  show(small, false);
  // The wide picture began at (10, 98), so its index 10 stood here before.
  EXPECT_EQ(pixel(20, 98), 0u);  // the wide picture's row is gone
  // The 2 x 2 picture begins at (159, 99), with index 0 there and index 1 to its right.
  EXPECT_EQ(pixel(159, 99), 0u);
  EXPECT_EQ(pixel(160, 99), 1u);
  forgetPictureMode(card_);
  // Forgetting puts the card back into text mode, so the next show cannot merely clear the screen.
  EXPECT_TRUE(mode().text);
  show(small, false);
  EXPECT_EQ(mode().width, 320);
  EXPECT_EQ(pixel(160, 99), 1u);
}

TEST_F(ShowPicture, FullScreenPicturesCrossTheBankBoundaries) {
  useModes({kVesa256});
  FixturePicture mapped = mappedPicture(640, 480);
  show(mapped, false);
  // Counted instead of checked one by one, so a wrong bank gives one failure and not thousands.
  // The 307200 bytes of this screen reach into a fifth bank of 64 KB.
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) wrong += pixel(x, y) != static_cast<unsigned>((x + 3 * y) & 0xff);
  EXPECT_EQ(wrong, 0);
  useModes({kVesa16Bits});
  FixturePicture rgb = rgbPicture(6, 480);  // 1280 bytes a line: line 51 crosses into bank 1
  // Green becomes the row number, so that rows four or more apart differ even in the six bits
  // kept.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 6; ++x) rgb.pixels[(y * 6 + x) * 3 + 1] = static_cast<std::uint8_t>(y);
  show(rgb, false);
  const int left = (640 - 6) / 2;
  for (int y = 45; y < 60; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(pixel(left + x, y), word565(40 * x, y, 200 - 10 * x));
}

TEST_F(ShowPicture, AnEmptyFileEndsWithItsMessage) {
  useModes({kVga256});
  directory_.write("vide.gif", "");
  // Goes through showPicture with the real decoder, not through the fixture.
  const PictureOutcome outcome = showPicture(card_, "vide.gif", config_, options_);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.error, "Fichier vide...");
}

TEST_F(ShowPicture, AMissingFileEndsBackToTheListWithoutError) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(2, 2);
  // Set by hand, because show() works on pic.gif, which exists.
  currentPicture = &picture;
  const PictureOutcome outcome = presentPicture(card_, "none.gif", config_, options_, fixtureDecode);
  EXPECT_EQ(outcome.ending, PictureEnding::backToList);
  EXPECT_FALSE(outcome.failed);
  EXPECT_FALSE(outcome.drawn);
}

TEST_F(ShowPicture, NoUsableModeEndsWithTheMessage) {
  // A GIF is colour-mapped, and the one mode offered has 16 bits.
  useModes({kVesa16Bits});
  FixturePicture picture = mappedPicture(2, 2);
  const PictureOutcome outcome = show(picture);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.error, "Modes SVGA non disponibles pour fichier GIF.");
  EXPECT_FALSE(outcome.screenShown);  // it ended before its mode was set
}

TEST_F(ShowPicture, AMissingColourMapEndsThePicture) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(2, 2);
  // The rows would follow straight after the output start; the display has to notice that no map
  // came.
  picture.sendMap = false;
  const PictureOutcome outcome = show(picture);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.error, "color map pointer is NULL");
}

TEST_F(ShowPicture, EscWhileDecodingEndsWithE) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(4, 50);
  // The x comes first and must not stop the decoding; only the Esc after it does. Fifty rows leave
  // enough polls for both.
  platform::scriptKey('x', 3);
  platform::scriptKey(27, 10);
  const PictureOutcome outcome = show(picture);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.error, "E");
  EXPECT_TRUE(outcome.keyWhileDecoding);
  EXPECT_FALSE(outcome.drawn);
}

TEST_F(ShowPicture, CtrlCWhileDecodingEndsThePictureSilentlyAsABreak) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(4, 50);
  platform::scriptKey(3, 5);
  const PictureOutcome outcome = show(picture);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.error, "");  // no key wait and no box before the program ends
  EXPECT_FALSE(outcome.drawn);
  // Ctrl-C is noted as signal 2, the number of SIGINT.
  EXPECT_EQ(platform::caughtTerminationSignal(), 2);
  // The noted signal is kept outside the fixture, so it is cleared for the tests that follow.
  platform::clearTerminationSignal();
}

TEST_F(ShowPicture, CtrlCOnAShownPictureLeavesItAsABreak) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(2, 2);
  keysAfterDrawing({3});
  EXPECT_EQ(show(picture).ending, PictureEnding::backToList);
  EXPECT_EQ(platform::caughtTerminationSignal(), 2);
  // The termination signal wakes the key wait as a Ctrl-C; its own number is kept.
  platform::noteTerminationSignal(15);
  keysAfterDrawing({3});
  EXPECT_EQ(show(picture).ending, PictureEnding::backToList);
  EXPECT_EQ(platform::caughtTerminationSignal(), 15);
  platform::clearTerminationSignal();
}

TEST_F(ShowPicture, EndingKeys) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(2, 2);
  struct Case {
    int key;
    PictureEnding ending;
  };
  for (const Case& c : {Case{13, PictureEnding::next}, Case{'n', PictureEnding::next},
                        Case{'P', PictureEnding::previous}, Case{27, PictureEnding::backToList}}) {
    // The z has no meaning in the key loop and shows that an unknown key does not end the picture.
    keysAfterDrawing({'z', c.key});
    EXPECT_EQ(show(picture).ending, c.ending) << c.key;
  }
}

TEST_F(ShowPicture, CtrlCClosesThePictureAndAsksTheProgramToEnd) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(2, 2);
  // The n must never be read: if Ctrl-C were passed over, the ending would be "next".
  keysAfterDrawing({'z', 3, 'n'});
  const PictureOutcome outcome = show(picture);
  const int noted = platform::caughtTerminationSignal();
  // Cleared before the checks, so the signal is gone whatever they find.
  platform::clearTerminationSignal();
  EXPECT_EQ(outcome.ending, PictureEnding::backToList);
  EXPECT_EQ(noted, 2);
}

TEST_F(ShowPicture, BrightnessKeysReloadThePaletteAndResetTakesThemBack) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(2, 2);
  // No pixel uses entry 40, so its change comes from the palette being loaded anew, not from
  // drawing.
  picture.map.red[40] = 40, picture.map.green[40] = 80, picture.map.blue[40] = 120;
  // F4: step 4; PgUp twice: brightness 8, k = 8: v + v / 8.
  keysAfterDrawing({0x3e00, 0x4900, 0x4900, 13});
  show(picture);
  // 40 + 40 / 8 = 45, 80 + 80 / 8 = 90 and 120 + 120 / 8 = 135, each divided by 4 for the DAC.
  EXPECT_EQ(dac(40).red, 45 / 4);
  EXPECT_EQ(dac(40).green, 90 / 4);
  EXPECT_EQ(dac(40).blue, 135 / 4);
  // R takes back the brightness just added, and the entry returns to its value in the map.
  keysAfterDrawing({0x4900, 'R', 13});
  show(picture);
  EXPECT_EQ(dac(40).red, 40 / 4);
}

TEST_F(ShowPicture, ColourOffsetKeysMoveOneComponentEach) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(2, 2);
  picture.map.red[40] = 40, picture.map.green[40] = 80, picture.map.blue[40] = 120;
  // 7: red + 4; 2, 2: green - 8; F2 then 9: blue + 8; 3 then 6: blue back to 0 and unchanged.
  keysAfterDrawing({'7', '2', '2', 0x3c00, '9', '3', '6', 13});
  show(picture);
  // 40 + 4 = 44 for red and 80 - 8 = 72 for green.
  EXPECT_EQ(dac(40).red, 44 / 4);
  EXPECT_EQ(dac(40).green, 72 / 4);
  EXPECT_EQ(dac(40).blue, 120 / 4);
  keysAfterDrawing({0x3c00, '9', 13});
  show(picture);
  EXPECT_EQ(dac(40).blue, 128 / 4);
  // Red is unchanged here: the offsets of the show before are not carried over.
  EXPECT_EQ(dac(40).red, 40 / 4);
}

TEST_F(ShowPicture, ContrastInHighColourChangesTheShownPixelsInPlace) {
  useModes({kVesa16Bits});
  FixturePicture picture = rgbPicture(2, 1);
  // Home: contrast 4, k = 4, offsets -8: v + v / 16 - 8 on the shown 5-6-5 values.
  keysAfterDrawing({0x4700, 13});
  show(picture);
  const int left = (640 - 2) / 2, top = (480 - 1) / 2;
  // Pixel 1 is (40, 0, 190): green would fall below 0, so it stays as it was.
  EXPECT_EQ(pixel(left + 1, top), word565(40, 0, 190));
  // Pixel 0 is (0, 0, 200): red and green below 0 as well.
  EXPECT_EQ(pixel(left, top), word565(0, 0, 200));
  FixturePicture bright = rgbPicture(2, 1);
  // Halving and adding 100 puts each component between 100 and 200, so that none falls below 0 and
  // the contrast takes effect.
  for (std::uint8_t& value : bright.pixels) value = static_cast<std::uint8_t>(value / 2 + 100);
  keysAfterDrawing({0x4700, 13});
  show(bright);
  // (100, 100, 200) shown as (96, 100, 200) in 5-6-5; +v/16 - 8: (94, 98, 204) packed again.
  EXPECT_EQ(pixel(left, top), word565(94, 98, 204));
}

TEST_F(ShowPicture, ALargePictureIsPannedByTheArrows) {
  useModes({kVga256});
  config_.display = kDisplayPanning;
  // The picture is wider than the screen but lower, so it is panned sideways and stays centred in
  // height.
  FixturePicture picture = mappedPicture(1000, 10);
  // Right twice with step 1: 2 x 16 pixels; then Left once.
  keysAfterDrawing({0x4d00, 0x4d00, 13});
  show(picture);
  const int top = (200 - 10) / 2;
  // The window starts at 500 - 160 = 340, then 372.
  EXPECT_EQ(pixel(0, top), static_cast<unsigned>(372 & 0xff));
  EXPECT_EQ(pixel(319, top + 2), static_cast<unsigned>((372 + 319 + 6) & 0xff));
  // The second show starts from the middle again: five steps of 16 to the left lead from 340 to
  // 260.
  keysAfterDrawing({0x4b00, 0x4b00, 0x4b00, 0x4b00, 0x4b00, 13});
  show(picture);
  EXPECT_EQ(pixel(0, top), static_cast<unsigned>((340 - 80) & 0xff));
}

TEST_F(ShowPicture, PanningStopsAtThePictureEdge) {
  useModes({kVga256});
  config_.display = kDisplayPanning;
  FixturePicture picture = mappedPicture(400, 10);
  // The window starts at (400 - 320) / 2 = 40 and would come to 184, past the last possible start.
  keysAfterDrawing({0x4200, 0x4d00, 13});  // F9: step 9, 144 pixels right
  show(picture);
  const int top = (200 - 10) / 2;
  EXPECT_EQ(pixel(0, top), 80u);  // 400 - 320
}

TEST_F(ShowPicture, ReductionShowsEveryOtherPixel) {
  useModes({kVga256});
  // 640 x 400 on 320 x 200 needs a reduction of 2, so screen pixel (x, y) shows picture pixel (2x,
  // 2y).
  config_.list = kListReduction;
  FixturePicture picture = mappedPicture(640, 400);
  show(picture, false);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(pixel(x, y), static_cast<unsigned>((2 * x + 6 * y) & 0xff));
}

TEST_F(ShowPicture, ZoomInTakesTheSmallerModeOfTheSameClass) {
  useModes({kVga256, kVesa256, kVesa16Bits});
  config_.display = kDisplayPanAlways;
  // It fits into 640 x 480 and starts there; the zoom then has the 320 x 200 mode of the same
  // class to go to.
  FixturePicture picture = mappedPicture(600, 450);
  keysAfterDrawing({'+', 13});
  show(picture);
  EXPECT_EQ(mode().width, 320);
  // The window centred on the middle: (300 - 160, 225 - 100).
  EXPECT_EQ(pixel(0, 0), static_cast<unsigned>((140 + 3 * 125) & 0xff));
}

TEST_F(ShowPicture, ZoomInWithALockedHeightMagnifies) {
  useModes({kVga256, kVesa256});
  config_.display = kDisplayPanAlways;
  // The lock rules out the 320 x 200 mode, so the zoom has to enlarge the pixels in the mode it
  // has.
  config_.lockedHeight = 480;
  FixturePicture picture = mappedPicture(600, 450);
  keysAfterDrawing({'+', 13});
  show(picture);
  EXPECT_EQ(mode().width, 640);
  // 320 x 240 picture pixels from (140, 104): the corner on a multiple of the magnification.
  const unsigned first = (140 + 3 * 104) & 0xff;
  // The index is 452 - 256 = 196. Each picture pixel fills a block of 2 x 2, so the next index
  // comes two pixels further on.
  EXPECT_EQ(pixel(0, 0), first);
  EXPECT_EQ(pixel(1, 1), first);
  EXPECT_EQ(pixel(2, 0), (first + 1) & 0xff);
  EXPECT_EQ(pixel(0, 2), (first + 3) & 0xff);
}

TEST_F(ShowPicture, ZoomOutTakesTheLargerModeThenReduces) {
  useModes({kVga256, kVesa256});
  // The screen is cleared between the zoom steps.
  config_.display = kDisplayPanAlways | kDisplayClearWhilePanning;
  FixturePicture picture = mappedPicture(300, 190);
  // The first minus goes from 320 x 200 to 640 x 480; no larger mode is left for the second.
  keysAfterDrawing({'-', '-', 13});
  show(picture);
  EXPECT_EQ(mode().width, 640);
  // Then reduction 2: 150 x 95 pixels shown, centred.
  const int left = (640 - 150) / 2, top = (480 - 95) / 2;
  EXPECT_EQ(pixel(left, top), 0u);
  // Every second picture pixel shows: one step right is x + 2, and one step down is y + 2, which
  // adds 6.
  EXPECT_EQ(pixel(left + 1, top), 2u);
  EXPECT_EQ(pixel(left, top + 1), 6u);
  EXPECT_EQ(pixel(left - 1, top), 0u);
  // The last column shown is picture column 298, index 42 after the wrap.
  EXPECT_EQ(pixel(left + 149, top), 298u & 0xff);
}

TEST_F(ShowPicture, SavedDefaultsComeBackOnTheNextShow) {
  useModes({kVga256});
  config_.list = kListDefaultsFile;
  FixturePicture picture = mappedPicture(2, 2);
  // Entry 3 is made a plain 200, so that the restored contrast can be worked out by hand.
  picture.map.red[3] = 200, picture.map.green[3] = 200, picture.map.blue[3] = 200;
  keysAfterDrawing({0x4f00, 's', 13});  // End: contrast -4
  show(picture);
  // Saving with s happens while the picture is shown, so the entry can be looked up as soon as the
  // show ends.
  const auto saved = findPictureDefaults("", "pic.gif");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->adjustment.contrast, -4);
  // The mode is stored along with the adjustment.
  EXPECT_EQ(saved->modeWidth, 320);
  EXPECT_EQ(saved->colourClass, kColour256);
  // Shown again: the contrast is restored (200 + (-800 >> 6) + 8 = 195).
  keysAfterDrawing({13});
  show(picture);
  // The shift rounds down: -800 >> 6 is -13, so 200 - 13 + 8 = 195.
  EXPECT_EQ(dac(3).red, 195 / 4);
  // The d removes the entry again.
  keysAfterDrawing({'d', 13});
  show(picture);
  EXPECT_FALSE(findPictureDefaults("", "pic.gif").has_value());
}

TEST_F(ShowPicture, NameLineInTheBrightestColourAndTheEndBeep) {
  useModes({kVga256});
  config_.list = kListNameLine;
  config_.display = kDisplayBeep;
  FixturePicture picture = mappedPicture(2, 2);
  picture.map.count = 6;  // entry 5 (5, 250, 10) is the brightest, 0 (0, 255, 0) the darkest
  options_.nameText = "I";
  show(picture, false);
  bool set = false;
  // One character cell of 8 x 16 pixels. Each pixel in it is either text or background, and at
  // least one must be text, which leaves the shape of the letter open.
  for (int y = 180; y < 196; ++y)
    for (int x = 5; x < 13; ++x) {
      const unsigned value = pixel(x, y);
      EXPECT_TRUE(value == 5u || value == 0u) << x << "," << y;
      set = set || value == 5u;
    }
  EXPECT_TRUE(set);
  EXPECT_NE(platform::speakerLog().find("1500"), std::string::npos);
}

TEST_F(ShowPicture, TitleLineIsCentredAtTheTop) {
  useModes({kVga256});
  config_.list = kListTitle;
  FixturePicture picture = mappedPicture(2, 2);
  picture.map.count = 6;
  // No title text is given, so the description is written.
  options_.description = "Une crypte";
  show(picture, false);
  // Ten characters: from 160 - 40 = 120 to 199, rows 10 to 25.
  int set = 0;
  // Counts text pixels only; the threshold shows that several letters are there without fixing
  // their shapes.
  for (int y = 10; y < 26; ++y)
    for (int x = 120; x < 200; ++x) set += pixel(x, y) == 5u;
  EXPECT_GT(set, 40);
  // The rows just above and below the title stay clear, and the next loop checks that no text
  // reaches the columns beside it.
  for (int x = 100; x < 220; ++x) {
    EXPECT_EQ(pixel(x, 9), 0u);
    EXPECT_EQ(pixel(x, 26), 0u);
  }
  for (int y = 10; y < 26; ++y) {
    EXPECT_NE(pixel(119, y), 5u);
    EXPECT_NE(pixel(200, y), 5u);
  }
}

TEST_F(ShowPicture, SixteenColourModeShowsGreyLevels) {
  const ModeEntry vga16{kCardVga, 640, 480, kColour16, 0x12, 0, 80};
  useModes({vga16});
  FixturePicture picture = mappedPicture(2, 1);
  picture.map.red[1] = 255, picture.map.green[1] = 255, picture.map.blue[1] = 255;
  show(picture, false);
  const int left = (640 - 2) / 2, top = (480 - 1) / 2;
  // Entry 0 is (0, 255, 0), so only green counts, with weight 59: 15045 / 1594 = 9. White gives
  // 25500 / 1594 = 15, the highest level.
  EXPECT_EQ(pixel(left, top), static_cast<unsigned>((59 * 255) / 1594));
  EXPECT_EQ(pixel(left + 1, top), 15u);
  // Level 15 is loaded as the grey 248, which is 62 in six bits.
  EXPECT_EQ(dac(15).red, (16 * 15 + 8) / 4);
  EXPECT_EQ(platform::paletteRegister(*machine_, 7), 7);
}

TEST_F(ShowPicture, AColourPictureTakesAColourModeOverASmallerGreyOne) {
  const ModeEntry vga16{kCardVga, 640, 350, kColour16, 0x10, 0, 80};
  const ModeEntry colours256{kCardVesa, 640, 400, kColour256, 0x4f02, 0x100, 640};
  // Both modes hold the picture and the 16 colour one is the smaller, so size alone would pick it.
  useModes({vga16, colours256});
  config_.twiddle = 20;
  FixturePicture colour = mappedPicture(320, 240);
  show(colour, false);
  EXPECT_EQ(mode().height, 400);
  EXPECT_EQ(mode().bitsPerPixel, 8);
  // A grey picture keeps the smaller 16-level mode.
  FixturePicture grey = mappedPicture(320, 240);
  // The header flag alone makes the difference; the rows and the map are those of the colour
  // picture.
  grey.header.grey = true;
  show(grey, false);
  EXPECT_EQ(mode().height, 350);
}

FixturePicture jpegPicture(int width, int height, bool grey) {
  // Only the header is changed: the rows stay three components wide, even for a grey JPEG.
  FixturePicture picture = rgbPicture(width, height);
  picture.header.format = PictureFormat::jpeg;
  picture.header.grey = grey;
  picture.header.colourSpace = grey ? ColourSpace::grey : ColourSpace::ycbcr;
  return picture;
}

// Title, picture, mode and the two option words are given to the display; the fields from
// quantizeColours on are the decoding options expected back.
struct OptionsCase {
  const char* title;
  FixturePicture picture;
  ModeEntry mode;
  DisplayOptions display;
  JpegOptions jpeg;
  int quantizeColours;
  bool greyOutput, twoPass, dither, smoothing, interpolate, ycbcr;
};

TEST_F(ShowPicture, DecodeOptionsFollowTheModeClassAndTheOptions) {
  const ModeEntry vga16{kCardVga, 640, 480, kColour16, 0x12, 0, 80};
  const DisplayOptions all = kDisplayTwoPass | kDisplayDithering | kDisplayBlockSmoothing;
  // A colour JPEG is quantised to the number of colours of a palette mode. Shown in grey it is not
  // quantised, and in 16 bits it is asked for as YCbCr. Chroma interpolation comes with the high
  // quality option, and the GIF gets no option set.
  const OptionsCase cases[] = {
      {"JPEG in 256 colours", jpegPicture(4, 4, false), kVesa256, all, kJpegHighQuality, 256,
       false, true, true, true, true, false},
      {"JPEG in 16 colours", jpegPicture(4, 4, false), vga16, 0, 0, 16, false, false, false,
       false, false, false},
      {"JPEG shown in grey", jpegPicture(4, 4, false), kVesa256, kDisplayGrayscale, 0, 0, true,
       false, false, false, false, false},
      {"grey JPEG", jpegPicture(4, 4, true), kVesa256, 0, 0, 0, true, false, false, false, false,
       false},
      {"JPEG in 16 bits", jpegPicture(4, 4, false), kVesa16Bits, all, 0, 0, false, true, true,
       true, false, true},
      {"GIF in 256 colours", mappedPicture(4, 4), kVesa256, 0, 0, 0, false, false, false, false,
       false, false},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.title);
    useModes({c.mode});
    config_.display = c.display;
    config_.jpeg = c.jpeg;
    // A copy, because showing writes the chosen options into the picture and the cases are
    // constant.
    FixturePicture picture = c.picture;
    ASSERT_TRUE(show(picture, false).drawn);
    EXPECT_EQ(picture.chosen.quantizeColours, c.quantizeColours);
    EXPECT_EQ(picture.chosen.greyOutput, c.greyOutput);
    EXPECT_EQ(picture.chosen.twoPassQuantize, c.twoPass);
    EXPECT_EQ(picture.chosen.dither, c.dither);
    EXPECT_EQ(picture.chosen.blockSmoothing, c.smoothing);
    EXPECT_EQ(picture.chosen.interpolateChroma, c.interpolate);
    EXPECT_EQ(picture.chosen.ycbcrOutput, c.ycbcr);
  }
}

TEST_F(ShowPicture, SelectionBoxChoosesTheModeAndThenTheQuantisationIsPrinted) {
  useModes({kVga256, kVesa256});
  config_.display = kDisplaySelectionBox;
  FixturePicture picture = jpegPicture(100, 100, false);
  // Scripted without a delay, since the box reads its keys before any decoding: down moves to the
  // second mode, Enter draws.
  platform::scriptKey(0x5000);
  platform::scriptKey(13);
  const PictureOutcome outcome = show(picture, false);
  ASSERT_TRUE(outcome.drawn) << outcome.error;
  EXPECT_EQ(mode().width, 640);
  // The box names the file, so it says PIC.GIF even though the header calls the picture a JPEG.
  EXPECT_NE(platform::screenText().find("Image : PIC.GIF, 100 x 100 pts en couleurs"),
            std::string::npos);
  EXPECT_NE(platform::consoleTranscript().find("Quantisation sur 256 couleurs..."),
            std::string::npos);
}

TEST_F(ShowPicture, NoSelectionBoxForPicturesReachedByNextOrPrevious) {
  useModes({kVga256, kVesa256});
  config_.display = kDisplaySelectionBox;
  options_.selectionBoxAllowed = false;
  FixturePicture picture = jpegPicture(100, 100, false);
  ASSERT_TRUE(show(picture, false).drawn);
  // Without the box the smaller mode that holds the picture is taken.
  EXPECT_EQ(mode().width, 320);
  EXPECT_EQ(platform::screenText().find("Image :"), std::string::npos);
}

TEST_F(ShowPicture, EscInTheSelectionBoxAbandonsThePicture) {
  useModes({kVga256});
  config_.display = kDisplaySelectionBox;
  FixturePicture picture = mappedPicture(4, 4);
  platform::scriptKey(27);
  const PictureOutcome outcome = show(picture);
  // Abandoning in the box counts neither as a failure nor as a drawn picture.
  EXPECT_FALSE(outcome.failed);
  EXPECT_FALSE(outcome.drawn);
  EXPECT_EQ(outcome.ending, PictureEnding::backToList);
  EXPECT_TRUE(mode().text);  // no mode was set
}

TEST_F(ShowPicture, SlidePauseComesBeforeTheModeAndEscThereEndsWithAnEmptyMessage) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(4, 4);
  int pauses = 0;
  bool textWhilePausing = false;
  options_.waitForSlidePause = [&] {
    ++pauses;
    textWhilePausing = mode().text;
    // Esc is scripted only inside the pause, so it can be found no earlier than the output start
    // that follows. That gives an empty message, where Esc among the rows gives "E".
    platform::scriptKey(27);
  };
  const PictureOutcome outcome = show(picture);
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(textWhilePausing);
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.error, "");
}

TEST_F(ShowPicture, OnlyTheFirstWarningIsKept) {
  useModes({kVga256});
  FixturePicture picture = mappedPicture(4, 4);
  // Both reach the display before the first row.
  picture.warnings = {"Warning: nonsquare pixels in input", "later"};
  EXPECT_EQ(show(picture, false).firstWarning, "Warning: nonsquare pixels in input");
}

TEST_F(ShowPicture, RealJpegInTwentyFourBits) {
  if (!readertest::toolExists("cjpeg") || !readertest::toolExists("djpeg"))
    GTEST_SKIP() << "libjpeg tools missing";
  useModes({kVesa24Bits});
  readertest::writePnm("f.ppm", readertest::fPicture(16, 12, 3));
  // Full chroma resolution keeps differences between ways of enlarging the chroma out of the
  // comparison.
  ASSERT_TRUE(readertest::run("cjpeg -quality 95 -sample 1x1 -outfile f.jpg f.ppm"));
  ASSERT_TRUE(readertest::run("djpeg -pnm -outfile back.ppm f.jpg"));
  // JPEG loses detail, so the comparison is with what djpeg makes of the same file and not with
  // the source picture; 2 levels of difference are allowed.
  const readertest::Picture expected = readertest::readPnm("back.ppm");
  ASSERT_EQ(expected.width, 16);
  options_.controlsOn = false;
  const PictureOutcome outcome = showPicture(card_, "f.jpg", config_, options_);
  ASSERT_TRUE(outcome.drawn) << outcome.error;
  const int left = (640 - 16) / 2, top = (480 - 12) / 2;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t value = pixel(left + x, top + y);
      // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
      EXPECT_NEAR(static_cast<int>(value >> 16 & 0xff), expected.at(x, y)[0], 2);
      EXPECT_NEAR(static_cast<int>(value >> 8 & 0xff), expected.at(x, y)[1], 2);
      EXPECT_NEAR(static_cast<int>(value & 0xff), expected.at(x, y)[2], 2);
    }
  }
}

// Pictures made by ImageMagick, read by our readers and drawn: the "F" must come out the right
// way round whatever order the rows arrive in.
TEST_F(ShowPicture, RealPicturesMadeByImageMagick) {
  if (!readertest::toolExists("convert")) GTEST_SKIP() << "ImageMagick missing";
  readertest::writePnm("f.ppm", readertest::fPicture(12, 9, 3));
  const readertest::Picture expected = readertest::fPicture(12, 9, 3);
  options_.selectionBoxAllowed = false;
  options_.controlsOn = false;
  struct Case {
    const char* command;
    const char* file;
    ModeEntry mode;
  };
  // The interlaced GIF and the bottom-up Targa deliver their rows out of screen order; the plain
  // GIF is there for comparison.
  for (const Case& c : {Case{"convert f.ppm f.gif", "f.gif", kVga256},
                        Case{"convert f.ppm -interlace GIF i.gif", "i.gif", kVga256},
                        // Rows stored bottom up, as the bottom-left origin says.
                        Case{"convert f.ppm -flip -orient bottom-left t.tga", "t.tga",
                             kVesa16Bits}}) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(readertest::run(c.command));
    useModes({c.mode});
    const PictureOutcome outcome = showPicture(card_, c.file, config_, options_);
    ASSERT_TRUE(outcome.drawn) << outcome.error;
    const int left = (c.mode.width - 12) / 2, top = (c.mode.height - 9) / 2;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 12; ++x) {
        const std::uint8_t* want = expected.at(x, y);
        // The order of a GIF's palette is up to the program that wrote it, so the colour is looked
        // up in the DAC instead of comparing indexes.
        if (c.mode.colourClass == kColour256) {
          const platform::DacColour colour = dac(static_cast<int>(pixel(left + x, top + y)));
          EXPECT_EQ(colour.red, want[0] / 4);
          EXPECT_EQ(colour.green, want[1] / 4);
          EXPECT_EQ(colour.blue, want[2] / 4);
        } else {
          // In 16 bits there is no palette, and the pixel itself is compared, packed the same way.
          EXPECT_EQ(pixel(left + x, top + y), word565(want[0], want[1], want[2])) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace

}  // namespace viewer
