/*
 * Drives the simulated card from outside, through ports, window memory and BIOS calls, and checks
 * the results through its query functions. Each test builds its own machine, so registers, latches
 * and counters never carry over from one to the next. Within a test the order matters: a mode set
 * comes first, and a window read must load the latches before a planar write that depends on them.
 * The planar tests share a fixture that starts in mode 12h. The expected values are worked out by
 * hand from the bytes written.
 */
#include "platform/card/pc_video.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// The machine is switched to memory only before anything is drawn on it. `vesa` sets only the
// option of the setting; the VesaBios chip answers VESA calls in these tests without it.
VideoMachineHandle machineOf(VideoChip chip, int memoryKb = 1024, bool vesa = false) {
  VideoCardSetting setting;
  setting.chip = chip;
  setting.memoryKb = memoryKb;
  setting.vesaBios = vesa;
  VideoMachineHandle machine = createVideoMachine(setting);
  keepVideoInMemory(*machine);
  return machine;
}

// Returns the registers as the BIOS left them, so a test can read an answer or see that AX came
// back unchanged.
BiosRegisters bios(VideoMachine& machine, std::uint16_t ax, std::uint16_t bx = 0,
                   std::uint16_t cx = 0, std::uint16_t dx = 0) {
  BiosRegisters registers;
  registers.ax = ax;
  registers.bx = bx;
  registers.cx = cx;
  registers.dx = dx;
  videoBios(machine, registers);
  return registers;
}

TEST(VideoCardSettingText, ChipMemoryAndVesa) {
  struct Case {
    const char* text;
    bool accepted;
    VideoChip chip;
    int memoryKb;
    bool vesa;
  };
  // Options may be left out, and 1024 KB is then expected. Refused are a size of 1000, an unknown
  // name, an empty text, a field too many and capitals. The rows "vesa:2048" and "trident2:everex"
  // show that the chip alone can bring VESA, and that a vendor word is accepted without changing
  // these three fields.
  const Case cases[] = {
      {"et4000:1024", true, VideoChip::TsengEt4000, 1024, false},
      {"trident2:512:vesa", true, VideoChip::TridentSecondKind, 512, true},
      {"cirrus", true, VideoChip::CirrusLogic, 1024, false},
      {"vga:256", true, VideoChip::Vga, 256, false},
      {"vesa:2048", true, VideoChip::VesaBios, 2048, true},
      {"s3:vesa", true, VideoChip::S3, 1024, true},
      {"et4000:1000", false, VideoChip::VesaBios, 1024, true},
      {"et5000", false, VideoChip::VesaBios, 1024, true},
      {"", false, VideoChip::VesaBios, 1024, true},
      {"oak:512:vesa:512", false, VideoChip::VesaBios, 1024, true},
      {"ET4000", false, VideoChip::VesaBios, 1024, true},
      {"trident2:everex", true, VideoChip::TridentSecondKind, 1024, false},
  };
  for (const Case& test : cases) {
    VideoCardSetting setting;
    // Starts from true so that an accepted text without VESA must clear the flag, while a refused
    // one must leave it as it was.
    setting.vesaBios = true;
    EXPECT_EQ(parseVideoCardSetting(test.text, setting), test.accepted) << test.text;
    EXPECT_EQ(setting.chip, test.chip) << test.text;
    EXPECT_EQ(setting.memoryKb, test.memoryKb) << test.text;
    EXPECT_EQ(setting.vesaBios, test.vesa) << test.text;
  }
}

TEST(VideoCardSettingText, EveryChipNameReadsBack) {
  for (int chip = 0; chip < kVideoChipCount; ++chip) {
    VideoCardSetting setting;
    // Stops at the first name that does not parse, since the comparison below would then look at a
    // chip nobody chose.
    ASSERT_TRUE(parseVideoCardSetting(videoChipSettingName(static_cast<VideoChip>(chip)), setting));
    EXPECT_EQ(static_cast<int>(setting.chip), chip);
  }
}

TEST(VideoCardSettingText, FromTheEnvironmentWithADefault) {
  ::setenv("KALEID_VIDEO_CARD", "genoa:512", 1);
  EXPECT_EQ(videoCardSettingFromEnvironment().chip, VideoChip::Genoa);
  ::setenv("KALEID_VIDEO_CARD", "nonsense", 1);
  EXPECT_EQ(videoCardSettingFromEnvironment().chip, VideoChip::VesaBios);
  ::unsetenv("KALEID_VIDEO_CARD");
  // The variable belongs to the whole process; it is unset by now, which tests the default and
  // leaves nothing behind for other tests.
  const VideoCardSetting fallback = videoCardSettingFromEnvironment();
  EXPECT_EQ(fallback.chip, VideoChip::VesaBios);
  EXPECT_EQ(fallback.memoryKb, 1024);
  EXPECT_TRUE(fallback.vesaBios);
}

TEST(PcVideoPorts, APlainVgaHasNoExtensions) {
  auto machine = machineOf(VideoChip::Vga);
  EXPECT_EQ(inByte(*machine, 0x3cd), 0xff);
  EXPECT_EQ(readIndexed(*machine, 0x3c4, 0x06), 0xff);
  // The standard graphics registers end at 8, so 9 is the first absent one: the write is dropped
  // and the read gives FFh.
  writeIndexed(*machine, 0x3ce, 0x09, 0x12);
  EXPECT_EQ(readIndexed(*machine, 0x3ce, 0x09), 0xff);
  EXPECT_EQ(readIndexed(*machine, 0x3de, 0x11), 0xff);
  writeIndexed(*machine, 0x3d4, 0x13, 0x50);  // a standard register keeps what is written
  EXPECT_EQ(readIndexed(*machine, 0x3d4, 0x13), 0x50);
  outWord(*machine, 0x3ce, 0x3c08);
  EXPECT_EQ(readIndexed(*machine, 0x3ce, 0x08), 0x3c);
}

TEST(PcVideoPorts, TheDacTakesThreeComponentsPerEntry) {
  auto machine = machineOf(VideoChip::Vga);
  outByte(*machine, 0x3c8, 10);
  // Six bytes fill entries 10 and 11 without a second index write. The last one, 0xff, is cut to 6
  // bits and reads back as 63.
  for (std::uint8_t value : {1, 2, 3, 4, 5, 0xff}) outByte(*machine, 0x3c9, value);
  EXPECT_EQ(dacEntry(*machine, 10).red, 1);
  EXPECT_EQ(dacEntry(*machine, 11).green, 5);
  EXPECT_EQ(dacEntry(*machine, 11).blue, 63);
  outByte(*machine, 0x3c7, 11);
  EXPECT_EQ(inByte(*machine, 0x3c9), 4);
  EXPECT_EQ(inByte(*machine, 0x3c9), 5);
  EXPECT_EQ(inByte(*machine, 0x3c9), 63);
}

TEST(PcVideoPorts, BankRegisterWritesWithInterruptsOnAreCounted) {
  auto machine = machineOf(VideoChip::Oak);
  // Two port writes, but only the data byte moves the window, so the count is 1 and not 2.
  writeIndexed(*machine, 0x3de, 0x11, 0x22);
  EXPECT_EQ(bankWritesWithInterruptsEnabled(*machine), 1);
  disableInterrupts(*machine);
  writeIndexed(*machine, 0x3de, 0x11, 0x33);
  enableInterrupts(*machine);
  EXPECT_EQ(bankWritesWithInterruptsEnabled(*machine), 1);
  // The write made with interrupts off was left out of the count but still took effect.
  EXPECT_EQ(windowWriteBank(*machine), 3);
}

// The VGA write machinery of the planar modes.
class PlanarMachinery : public ::testing::Test {
 protected:
  void SetUp() override {
    machine = machineOf(VideoChip::Vga);
    bios(*machine, 0x0012);
  }
  // Opens one plane at a time with the map mask, 1, 2, 4, 8, and opens all four again at the end.
  // It relies on write mode 0 with a full bit mask and no set/reset, so tests call it before they
  // change those registers.
  void fillPlanes(std::uint16_t offset, std::array<std::uint8_t, 4> planes) {
    for (int plane = 0; plane < 4; ++plane) {
      writeIndexed(*machine, 0x3c4, 0x02, static_cast<std::uint8_t>(1 << plane));
      writeMemory(*machine, 0xa000, offset, planes[plane]);
    }
    writeIndexed(*machine, 0x3c4, 0x02, 0x0f);
  }
  VideoMachineHandle machine;
};

TEST_F(PlanarMachinery, MapMaskChoosesThePlanesAndReadMapOneToReadBack) {
  // Each plane holds 0x11 shifted left by its number, so a mixed-up plane shows at once.
  fillPlanes(5, {0x11, 0x22, 0x44, 0x88});
  for (int plane = 0; plane < 4; ++plane) {
    writeIndexed(*machine, 0x3ce, 0x04, static_cast<std::uint8_t>(plane));
    EXPECT_EQ(readMemory(*machine, 0xa000, 5), 0x11 << plane);
    EXPECT_EQ(planeByte(*machine, plane, 5), 0x11 << plane);
  }
}

TEST_F(PlanarMachinery, SetResetAndBitMaskKeepTheLatchedBits) {
  fillPlanes(0, {0xff, 0x00, 0xff, 0x00});
  writeIndexed(*machine, 0x3ce, 0x00, 0x06);  // set/reset colour 6
  writeIndexed(*machine, 0x3ce, 0x01, 0x0f);  // for every plane
  writeIndexed(*machine, 0x3ce, 0x08, 0x0f);  // only the low four pixels
  // Loads the latches with ff, 00, ff, 00. The four high pixels of the result come from them.
  readMemory(*machine, 0xa000, 0);
  writeMemory(*machine, 0xa000, 0, 0x00);
  // Colour 6 sets planes 1 and 2 in the low four pixels. Plane 0 keeps only its high half, f0;
  // plane 1 gains the low half, 0f; plane 2 was full already and plane 3 stays empty.
  EXPECT_EQ(planeByte(*machine, 0, 0), 0xf0);
  EXPECT_EQ(planeByte(*machine, 1, 0), 0x0f);
  EXPECT_EQ(planeByte(*machine, 2, 0), 0xff);
  EXPECT_EQ(planeByte(*machine, 3, 0), 0x00);
}

TEST_F(PlanarMachinery, WriteModeOneCopiesTheLatches) {
  fillPlanes(100, {0x12, 0x34, 0x56, 0x78});
  writeIndexed(*machine, 0x3ce, 0x05, 0x01);
  readMemory(*machine, 0xa000, 100);
  // The byte written is 0 and must not matter: the latches from address 100 go to address 200.
  writeMemory(*machine, 0xa000, 200, 0);
  for (int plane = 0; plane < 4; ++plane)
    EXPECT_EQ(planeByte(*machine, plane, 200), planeByte(*machine, plane, 100));
}

TEST_F(PlanarMachinery, WriteModeTwoWithXorAndReadModeOneCompare) {
  fillPlanes(0, {0xff, 0x00, 0x00, 0x00});
  writeIndexed(*machine, 0x3ce, 0x05, 0x02);
  writeIndexed(*machine, 0x3ce, 0x03, 0x18);  // exclusive or
  readMemory(*machine, 0xa000, 0);
  // Value 3 gives ff for planes 0 and 1. Xor with the latches ff, 00, 00, 00 leaves 00, ff, 00,
  // 00, so every pixel of the byte becomes colour 2.
  writeMemory(*machine, 0xa000, 0, 0x03);
  EXPECT_EQ(readPixel(*machine, 0, 0), 0x02u);
  writeIndexed(*machine, 0x3ce, 0x05, 0x08);  // read mode 1
  writeIndexed(*machine, 0x3ce, 0x02, 0x02);
  writeIndexed(*machine, 0x3ce, 0x07, 0x0f);
  // All eight pixels have colour 2, so comparing with 2 over four planes gives ff, and comparing
  // with 1 below gives 00.
  EXPECT_EQ(readMemory(*machine, 0xa000, 0), 0xff);
  writeIndexed(*machine, 0x3ce, 0x02, 0x01);
  EXPECT_EQ(readMemory(*machine, 0xa000, 0), 0x00);
}

TEST(PcVideoBios, TextModeTeletypeCursorAndFiftyLines) {
  auto machine = machineOf(VideoChip::Vga);
  bios(*machine, 0x0003);
  // Gives the cell an attribute beforehand; the teletype call must replace the character and leave
  // 0x1e alone.
  putTextCell(*machine, 0, 0, {'x', 0x1e});
  for (char c : std::string("Bon\r\njour")) bios(*machine, static_cast<std::uint16_t>(0x0e00 | c));
  EXPECT_EQ(textCell(*machine, 0, 0).character, 'B');
  EXPECT_EQ(textCell(*machine, 0, 0).attribute, 0x1e);
  EXPECT_EQ(textCell(*machine, 3, 1).character, 'r');
  EXPECT_EQ(textCursorColumn(*machine), 4);
  EXPECT_EQ(textCursorRow(*machine), 1);
  // Row 1 begins at 80 cells * 2 bytes = 160, and column 3 is 6 bytes further.
  EXPECT_EQ(readMemory(*machine, 0xb800, 160 + 6), 'r');
  // DH holds the row, 0x18 = 24, and DL the column, 5.
  bios(*machine, 0x0200, 0, 0, 0x1805);
  EXPECT_EQ(bios(*machine, 0x0300).dx, 0x1805);
  bios(*machine, 0x1112);
  EXPECT_EQ(videoModeState(*machine).rows, 50);
  // The BIOS reports the number of the last row, so 50 rows read as 49.
  EXPECT_EQ(bios(*machine, 0x1130, 0x0300).dx & 0xff, 49);
  const BiosRegisters mode = bios(*machine, 0x0f00);
  // AH is the number of columns, 0x50 = 80, and AL the mode, 3.
  EXPECT_EQ(mode.ax, 0x5003);
}

TEST(PcVideoBios, TeletypeDrawsGlyphsOnAGraphicsScreen) {
  auto machine = machineOf(VideoChip::Vga);
  bios(*machine, 0x0013);
  // BL carries the colour on a graphics screen, here 0x0c. The letter fills columns 0 to 7 and the
  // blank 8 to 15.
  bios(*machine, 0x0e00 | 'I', 0x000c);
  bios(*machine, 0x0e00 | ' ', 0x000c);
  int lit = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t pixel = readPixel(*machine, x, y);
      EXPECT_TRUE(pixel == 0 || pixel == 0x0c);
      if (pixel) {
        EXPECT_LT(x, 8) << "the blank is blank";
        ++lit;
      }
    }
  EXPECT_GT(lit, 8);
  EXPECT_EQ(textCursorColumn(*machine), 2);
}

TEST(PcVideoBios, TheVesaBlockNamesItsModeListInTheRom) {
  auto machine = machineOf(VideoChip::VesaBios, 1024);
  std::array<std::uint8_t, 256> block{};
  BiosRegisters registers;
  registers.ax = 0x4f00;
  videoBios(*machine, registers, block);
  EXPECT_EQ(registers.ax, 0x004f);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 4), "VESA");
  EXPECT_EQ(block[18] | block[19] << 8, 16);  // 16 x 64 KB
  // The mode list is a far pointer stored low byte first, with the offset ahead of the segment. It
  // must lead into the ROM at C000h, where the first word is mode 0x100.
  const std::uint16_t offset = static_cast<std::uint16_t>(block[14] | block[15] << 8);
  const std::uint16_t segment = static_cast<std::uint16_t>(block[16] | block[17] << 8);
  EXPECT_EQ(segment, 0xc000);
  EXPECT_EQ(readMemory(*machine, segment, offset) | readMemory(*machine, segment, offset + 1) << 8,
            0x100);
}

TEST(PcVideoBios, AMachineWithoutVesaIgnoresTheCall) {
  auto machine = machineOf(VideoChip::TsengEt4000);
  // An unanswered call leaves AX as it was, which is how a program tells that there is no VESA
  // BIOS.
  EXPECT_EQ(bios(*machine, 0x4f00).ax, 0x4f00);
  EXPECT_EQ(bios(*machine, 0x4f02, 0x101).ax, 0x4f02);
  EXPECT_TRUE(videoModeState(*machine).text);
}

TEST(PcVideoBios, VendorCallsSetTheChipsModes) {
  auto video7 = machineOf(VideoChip::Video7);
  // The mode number travels in BL here and in the Everex call below, not in AL as in an ordinary
  // mode set.
  bios(*video7, 0x6f05, 0x67);
  EXPECT_EQ(videoModeState(*video7).width, 640);
  EXPECT_EQ(videoModeState(*video7).bitsPerPixel, 8);
  auto everex = machineOf(VideoChip::Everex);
  bios(*everex, 0x0070, 0x30);
  EXPECT_EQ(videoModeState(*everex).height, 480);
  // An unknown mode number changes nothing.
  bios(*everex, 0x0077);
  EXPECT_EQ(videoModeState(*everex).height, 480);
}

TEST(PcVideoBios, AModeSetClearsTheMemoryUnlessAsked) {
  auto machine = machineOf(VideoChip::Vga);
  bios(*machine, 0x0013);
  // With 320 bytes per line, offset 321 is the second pixel of the second line, (1, 1).
  writeMemory(*machine, 0xa000, 321, 9);
  EXPECT_EQ(readPixel(*machine, 1, 1), 9u);
  // 0x93 is mode 13h with bit 7 set, which asks the BIOS to keep the memory.
  bios(*machine, 0x0093);
  EXPECT_EQ(readPixel(*machine, 1, 1), 9u);
  bios(*machine, 0x0013);
  EXPECT_EQ(readPixel(*machine, 1, 1), 0u);
}

TEST(PcVideoScreenImage, ColoursAsTheMonitorShowsThem) {
  auto machine = machineOf(VideoChip::VesaBios, 1024);
  bios(*machine, 0x0012);  // 16 colours: index 6 goes through palette register 6 (14h, brown)
  writeIndexed(*machine, 0x3ce, 0x05, 0x02);
  readMemory(*machine, 0xa000, 0);
  // In write mode 2 the value is a colour for all eight pixels of the byte, so pixel 8 is the
  // first one left black.
  writeMemory(*machine, 0xa000, 0, 0x06);
  std::vector<std::uint32_t> image = screenImage(*machine);
  ASSERT_EQ(image.size(), 640u * 480u);
  EXPECT_EQ(image[0], 0xffaa5500u);
  EXPECT_EQ(image[8], 0xff000000u);
  writeIndexed(*machine, 0x3c4, 0x01, 0x21);  // screen off
  EXPECT_EQ(screenImage(*machine)[0], 0xff000000u);

  bios(*machine, 0x4f02, 0x110);  // 15 bits: red 31 in the top bits
  writeMemory(*machine, 0xa000, 0, 0x00);
  // The bytes 00, 7c form the word 0x7c00, which is 31 << 10. The 16-bit case below forms 0x07e0,
  // which is 63 << 5.
  writeMemory(*machine, 0xa000, 1, 0x7c);
  EXPECT_EQ(screenImage(*machine)[0], 0xffff0000u);
  bios(*machine, 0x4f02, 0x111);  // 16 bits: green 63 in the middle bits
  writeMemory(*machine, 0xa000, 0, 0xe0);
  writeMemory(*machine, 0xa000, 1, 0x07);
  EXPECT_EQ(screenImage(*machine)[0], 0xff00ff00u);
  bios(*machine, 0x4f02, 0x112);  // 24 bits, stored blue first
  writeMemory(*machine, 0xa000, 0, 0x30);
  writeMemory(*machine, 0xa000, 1, 0x20);
  writeMemory(*machine, 0xa000, 2, 0x10);
  EXPECT_EQ(screenImage(*machine)[0], 0xff102030u);
  bios(*machine, 0x0003);
  // A text mode has no pixel image, so the result is empty.
  EXPECT_TRUE(screenImage(*machine).empty());
}

}  // namespace
}  // namespace platform
