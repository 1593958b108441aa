/*
 * Runs both VESA readers against emulated machines, with the chip and memory size chosen through
 * makeMachine. The cases cover a card that answers, a mode too large for its memory, and the two
 * ways a call can fail: no VESA BIOS at all, or a mode number the BIOS refuses.
 */
#include "videocard/vesa_bios.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "videocard/card_testing.h"

namespace videocard {

namespace {

TEST(VesaBios, TheControllerListsItsModesAndMemory) {
  auto machine = makeMachine(platform::VideoChip::VesaBios, 1024);
  VesaControllerInfo info;
  ASSERT_TRUE(readVesaControllerInfo(*machine, info));
  EXPECT_EQ(info.version, 0x0102);
  EXPECT_EQ(info.memoryKb, 1024);
  // Each mode is only searched for, so the list may hold others and in any order.
  for (std::uint16_t mode : {0x100, 0x101, 0x105, 0x112, 0x11b})
    EXPECT_NE(std::find(info.modes.begin(), info.modes.end(), mode), info.modes.end()) << mode;
}

TEST(VesaBios, ModesLargerThanTheMemoryAreNotSupported) {
  // At 8 bits per pixel, 640x480 takes 307,200 bytes and fits in 512 KB (524,288), while the
  // 1024x768 of mode 105h needs 786,432.
  auto machine = makeMachine(platform::VideoChip::VesaBios, 512);
  VesaModeInfo small, large;
  ASSERT_TRUE(readVesaModeInfo(*machine, 0x101, small));
  ASSERT_TRUE(readVesaModeInfo(*machine, 0x105, large));
  EXPECT_TRUE(small.attributes & 1);
  EXPECT_FALSE(large.attributes & 1);
  EXPECT_EQ(small.width, 640);
  EXPECT_EQ(small.height, 480);
  EXPECT_EQ(small.bitsPerPixel, 8);
  EXPECT_EQ(small.bytesPerScanLine, 640);
  EXPECT_EQ(small.granularityKb, 4);
  EXPECT_EQ(small.windowKb, 64);
}

TEST(VesaBios, ACardWithoutItAnswersNothing) {
  auto machine = makeMachine(platform::VideoChip::Paradise);
  VesaControllerInfo info;
  VesaModeInfo mode;
  EXPECT_FALSE(readVesaControllerInfo(*machine, info));
  EXPECT_FALSE(readVesaModeInfo(*machine, 0x101, mode));
  auto vesa = makeMachine(platform::VideoChip::VesaBios);
  EXPECT_FALSE(readVesaModeInfo(*vesa, 0x120, mode));
}

}  // namespace

}  // namespace videocard
