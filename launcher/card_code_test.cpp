/*
 * Checks the card codes, both ways of sizing video memory and the mode table. The expected codes
 * are written out as numbers, so that reordering a table or the card indices shows up here.
 */
#include "launcher/card_code.h"

#include <gtest/gtest.h>

namespace launcher {

namespace {

// Sets the card alone and leaves the flags at their defaults, so each test turns on just the flag
// it is about.
CardDetection detected(int card) {
  CardDetection detection;
  detection.card = static_cast<std::int16_t>(card);
  return detection;
}

TEST(CardCode, EachCardIndexHasTheLaunchersCode) {
  // The last two pairs lie just outside the valid card indices, one on either side, and must fall
  // back to plain VGA.
  const std::pair<int, int> cases[] = {
      {kCardAheadA, 1},   {kCardAheadB, 2},         {kCardAti, 3},       {kCardChipsTechnologies, 4},
      {kCardEverex, 5},   {kCardOak, 6},            {kCardGenoa, 7},     {kCardNcr, 8},
      {kCardParadise, 9}, {kCardTrident, 10},       {kCardTsengEt4000, 12}, {kCardTsengLabs, 13},
      {kCardVideo7, 14},  {kCardCirrusLogic, 15},   {kCardCompaq, 16},   {kCardVesa, 17},
      {kCardS3, 0},       {kCardSpeedstar24X, 0},   {kCardRealtek3106, 0}, {kCardVga, 0},
      {-1, 0},            {kCardCount, 0},
  };
  for (const auto& [card, code] : cases) EXPECT_EQ(cardCode(detected(card)), code) << card;
  CardDetection trident = detected(kCardTrident);
  // The same card index gives 10 without this flag and 11 with it.
  trident.tridentSecondKind = true;
  EXPECT_EQ(cardCode(trident), 11);
}

TEST(CardCode, MemoryFromTheFlags) {
  CardDetection detection = detected(kCardTsengEt4000);
  EXPECT_EQ(flaggedVideoMemoryKb(detection), 256);
  detection.memory512Kb = true;
  EXPECT_EQ(flaggedVideoMemoryKb(detection), 512);
  // The 512 KB flag is still set here, so the check also shows that the 1 MB flag takes
  // precedence.
  detection.memory1Mb = true;
  EXPECT_EQ(flaggedVideoMemoryKb(detection), 1024);
}

// Bit 0 of the attributes is the one vesaVideoMemoryKb tests to see whether a mode is supported.
VesaModeInfo vesaMode(int height, int bytesPerScanLine, bool supported = true) {
  VesaModeInfo mode;
  mode.attributes = supported ? 1 : 0;
  mode.height = height;
  mode.bytesPerScanLine = bytesPerScanLine;
  return mode;
}

TEST(CardCode, VesaMemoryIsTheLargestSupportedModeRoundedUp) {
  EXPECT_EQ(vesaVideoMemoryKb({}), 256);
  EXPECT_EQ(vesaVideoMemoryKb({vesaMode(400, 640)}), 256);                       // 250 KB
  // The largest mode counts, not the sum: 250 KB and 300 KB together would have given 768.
  EXPECT_EQ(vesaVideoMemoryKb({vesaMode(400, 640), vesaMode(480, 640)}), 512);  // 300 KB
  EXPECT_EQ(vesaVideoMemoryKb({vesaMode(768, 1024)}), 768);
  EXPECT_EQ(vesaVideoMemoryKb({vesaMode(768, 1024), vesaMode(600, 1600)}), 1024);  // 937.5 KB
  // 1280 is already a multiple of 256, so only the coarser step from 1024 KB on explains 2048.
  EXPECT_EQ(vesaVideoMemoryKb({vesaMode(1024, 1280)}), 2048);                   // 1280 KB
  // The unsupported mode would need 2560 KB and give 3072; ignored, it leaves the 300 KB of the
  // other mode.
  EXPECT_EQ(vesaVideoMemoryKb({vesaMode(480, 640), vesaMode(1024, 2560, false)}), 512);
}

TEST(CardCode, LogoModesOfTheCards) {
  EXPECT_EQ(logoMode(0).width, 0);
  const ModeEntry compaq = logoMode(16);
  EXPECT_EQ(compaq.card, kCardCompaq);
  EXPECT_EQ(compaq.ax, 0x2E);
  EXPECT_EQ(compaq.bytesPerLine, 1024);
  const ModeEntry everex = logoMode(5);
  EXPECT_EQ(everex.ax, 0x70);
  EXPECT_EQ(everex.bx, 0x30);
  const ModeEntry video7 = logoMode(14);
  EXPECT_EQ(video7.ax, 0x6F05);
  EXPECT_EQ(video7.bx, 0x67);
  const ModeEntry vesa = logoMode(17);
  EXPECT_EQ(vesa.card, kCardVesa);
  EXPECT_EQ(vesa.ax, 0x4F02);
  EXPECT_EQ(vesa.bx, 0x101);
  // Code 11 shares its card with code 10, and the next two lines fix the order of the two Tseng
  // cards.
  EXPECT_EQ(logoMode(11).card, kCardTrident);
  EXPECT_EQ(logoMode(12).card, kCardTsengEt4000);
  EXPECT_EQ(logoMode(13).card, kCardTsengLabs);
  // Starts at 1 because code 0 has no mode.
  for (int code = 1; code < kCardCodeCount; ++code) {
    EXPECT_EQ(logoMode(code).width, 640) << code;
    EXPECT_EQ(logoMode(code).height, 480) << code;
    EXPECT_EQ(logoMode(code).colourClass, kColour256) << code;
  }
}

}  // namespace

}  // namespace launcher
