#include "videocard/default_modes.h"

#include <gtest/gtest.h>

#include "videocard/card_testing.h"

namespace videocard {

namespace {

CardDetection detected(int card, bool memory512, bool memory1M) {
  CardDetection detection;
  detection.card = static_cast<std::int16_t>(card);
  detection.memory512Kb = memory512;
  detection.memory1Mb = memory1M;
  return detection;
}

struct Shown {
  int width, height, colourClass;
  bool avoidSameHeight;
  bool operator==(const Shown&) const = default;
};

std::vector<Shown> shown(const std::vector<DefaultModePick>& picks) {
  std::vector<Shown> result;
  for (const DefaultModePick& pick : picks) {
    const ModeEntry& entry = builtInModeTable()[pick.tableIndex];
    result.push_back({entry.width, entry.height, entry.colourClass, pick.avoidSameHeight});
  }
  return result;
}

const std::vector<Shown> kVgaModes = {{320, 200, kColour256, false},
                                      {320, 200, kColour16, true},
                                      {640, 350, kColour16, true},
                                      {640, 480, kColour16, true}};

std::vector<Shown> withVga(std::vector<Shown> modes) {
  modes.insert(modes.end(), kVgaModes.begin(), kVgaModes.end());
  return modes;
}

TEST(DefaultModes, A256KilobyteTsengGetsOnlyItsSmallSixteenColourModes) {
  const auto picks = defaultModePicks(builtInModeTable(), detected(kCardTsengLabs, false, false));
  EXPECT_EQ(shown(picks), withVga({{800, 600, kColour16, true}, {1024, 768, kColour16, true}}));
}

TEST(DefaultModes, ADetected256KilobyteEt4000GetsNoByteMode) {
  auto machine = makeMachine(platform::VideoChip::TsengEt4000, 256);
  const auto picks = defaultModePicks(builtInModeTable(), detectCard(*machine));
  EXPECT_EQ(shown(picks), withVga({{800, 600, kColour16, true}, {1024, 768, kColour16, true}}));
}

TEST(DefaultModes, DeeperClassesComeFirstAndTheMemoryLimitHolds) {
  const auto picks = defaultModePicks(builtInModeTable(), detected(kCardParadise, true, false));
  EXPECT_EQ(shown(picks), withVga({{320, 200, kColourHigh15, false},
                                   {640, 400, kColourHigh15, false},
                                   {640, 400, kColour256, false},
                                   {640, 480, kColour256, false},
                                   {800, 600, kColour256, false},
                                   {800, 600, kColour16, true},
                                   {1024, 768, kColour16, true},
                                   {1280, 1024, kColour16, true}}));
}

TEST(DefaultModes, TheMegabyteFlagAdmitsLargerModes) {
  const CardDetection card = detected(kCardVideo7, true, true);
  EXPECT_TRUE(modeFitsMemory({kCardVideo7, 1024, 768, kColour256, 0x6a, 0x67, 1024}, card));
  EXPECT_FALSE(modeFitsMemory({kCardVideo7, 1024, 768, kColour256, 0x6a, 0x67, 1024},
                              detected(kCardVideo7, true, false)));
  EXPECT_TRUE(modeFitsMemory({0, 1280, 1024, kColourHigh16, 0, 0, 1024}, card));
  EXPECT_FALSE(modeFitsMemory({0, 1280, 1025, kColourHigh16, 0, 0, 1024}, card));
}

TEST(DefaultModes, PlainVgaGetsItsOwnModesOnce) {
  EXPECT_EQ(shown(defaultModePicks(builtInModeTable(), detected(kCardVga, false, false))),
            kVgaModes);
}

}  // namespace

}  // namespace videocard
