/*
 * Runs detectCard on simulated machines and checks the card index, the memory flags and the record
 * of probes that answered. A table pairs each chip with its expected card and a memory rule, and
 * two helpers turn that rule into the flags due at a given memory size. The remaining tests cover
 * what the table cannot: a VESA BIOS or an Everex BIOS on top of another chip, Trident version
 * numbers, the ATI port word and the state of a register after the probes.
 */
#include "videocard/card_detection.h"

#include <gtest/gtest.h>

#include <string>

#include "videocard/card_testing.h"

namespace videocard {

namespace {

using platform::VideoChip;

// What the probes can tell of a card's memory.
enum class MemoryAnswer {
  None,        // no flag whatever the memory
  Always512,   // the 512 KB flag whatever the memory
  Reports512,  // the 512 KB flag from 512 KB on
  Reports1M,   // and the 1 MB flag from 1 MB on
};

// One simulated chip, the card index detectCard must give for it, and the rule its memory flags
// follow.
struct DetectionCase {
  VideoChip chip;
  int card;
  MemoryAnswer memory;
};

// The memory rule belongs to the chip and not to the card index: both Trident rows expect
// kCardTrident, but one has the 512 KB flag at 256 KB and the other does not.
const DetectionCase kDetectionCases[] = {
    {VideoChip::AheadA, kCardAheadA, MemoryAnswer::Always512},
    {VideoChip::AheadB, kCardAheadB, MemoryAnswer::Always512},
    {VideoChip::Ati, kCardAti, MemoryAnswer::Reports512},
    {VideoChip::ChipsTechnologies, kCardChipsTechnologies, MemoryAnswer::Reports512},
    {VideoChip::Everex, kCardEverex, MemoryAnswer::None},
    {VideoChip::Oak, kCardOak, MemoryAnswer::Reports512},
    {VideoChip::Genoa, kCardGenoa, MemoryAnswer::Always512},
    {VideoChip::Ncr, kCardNcr, MemoryAnswer::Always512},
    {VideoChip::Paradise, kCardParadise, MemoryAnswer::Reports512},
    {VideoChip::Trident, kCardTrident, MemoryAnswer::Always512},
    {VideoChip::TridentSecondKind, kCardTrident, MemoryAnswer::Reports512},
    {VideoChip::Tseng, kCardTsengLabs, MemoryAnswer::Always512},
    {VideoChip::TsengEt4000, kCardTsengEt4000, MemoryAnswer::Reports512},
    {VideoChip::Video7, kCardVideo7, MemoryAnswer::Reports1M},
    {VideoChip::CirrusLogic, kCardCirrusLogic, MemoryAnswer::None},
    {VideoChip::Compaq, kCardCompaq, MemoryAnswer::Always512},
    {VideoChip::VesaBios, kCardVesa, MemoryAnswer::Always512},
    {VideoChip::S3, kCardS3, MemoryAnswer::Reports1M},
    // It answers the Paradise probe; its extended sequencer tells it apart.
    {VideoChip::Speedstar24X, kCardSpeedstar24X, MemoryAnswer::Reports1M},
    // No probe of its own and nothing else answers: plain VGA.
    {VideoChip::Realtek3106, kCardVga, MemoryAnswer::None},
    {VideoChip::Vga, kCardVga, MemoryAnswer::None},
};

// Reports1M shares the 512 KB threshold with Reports512, so both give false at 256 and true at 512
// and 1024. None ends in the default branch.
bool expected512(MemoryAnswer answer, int memoryKb) {
  switch (answer) {
    case MemoryAnswer::Always512:
      return true;
    case MemoryAnswer::Reports512:
    case MemoryAnswer::Reports1M:
      return memoryKb >= 512;
    default:
      return false;
  }
}

bool expected1M(MemoryAnswer answer, int memoryKb) {
  return answer == MemoryAnswer::Reports1M && memoryKb >= 1024;
}

TEST(DetectCard, EveryCardIsRecognisedWithItsMemoryFlags) {
  for (const DetectionCase& test : kDetectionCases) {
    // The sizes stand on both sides of each threshold: 256 is below both, 512 reaches the first,
    // 1024 reaches both.
    for (int memoryKb : {256, 512, 1024}) {
      auto machine = makeMachine(test.chip, memoryKb);
      const CardDetection result = detectCard(*machine);
      // The expectations sit in a double loop, so a failure needs the chip and the size to be
      // traceable.
      const std::string label = std::string(platform::videoChipSettingName(test.chip)) + " " +
                                std::to_string(memoryKb) + " KB";
      EXPECT_EQ(result.card, test.card) << label;
      EXPECT_EQ(result.memory512Kb, expected512(test.memory, memoryKb)) << label;
      EXPECT_EQ(result.memory1Mb, expected1M(test.memory, memoryKb)) << label;
    }
  }
}

// The S3 at 1024 KB has the 1 MB flag in the table above. With a VESA BIOS the same chip and size
// must give the VESA card and its flags, 512 KB set and 1 MB clear.
TEST(DetectCard, AVesaBiosWinsWhateverTheChip) {
  for (VideoChip chip : {VideoChip::TsengEt4000, VideoChip::Ati, VideoChip::TridentSecondKind,
                         VideoChip::Everex, VideoChip::CirrusLogic, VideoChip::S3}) {
    auto machine = makeMachine(chip, 1024, true);
    const CardDetection result = detectCard(*machine);
    EXPECT_EQ(result.card, kCardVesa) << platform::videoChipSettingName(chip);
    EXPECT_TRUE(result.memory512Kb);
    EXPECT_FALSE(result.memory1Mb);
  }
}

TEST(DetectCard, TridentVersionsOutsideTwoToSixAreNotTrident) {
  struct VersionCase {
    int version;
    int card;
  };
  // The cases sit at the edges: 1 and 2 around the lower end, 6 and 7 around the upper end, 2 and
  // 3 where the second kind begins.
  const VersionCase cases[] = {{1, kCardVga},     {2, kCardTrident}, {3, kCardTrident},
                               {6, kCardTrident}, {7, kCardVga},     {15, kCardVga}};
  for (const VersionCase& test : cases) {
    auto machine = makeMachine(VideoChip::TridentSecondKind, 512, false, test.version);
    const CardDetection result = detectCard(*machine);
    EXPECT_EQ(result.card, test.card) << "version " << test.version;
    // The kind is checked just for versions accepted as Trident; for 1, 7 and 15 the test makes no
    // claim about it.
    if (test.card == kCardTrident) {
      EXPECT_EQ(result.tridentSecondKind, test.version >= 3);
    }
  }
}

TEST(DetectCard, TheOlderTridentAlwaysGetsTheHalfMegabyteFlag) {
  // 256 KB is the telling size: version 2 must still set the 512 KB flag, so the flag cannot come
  // from the memory size.
  auto machine = makeMachine(VideoChip::TridentSecondKind, 256, false, 2);
  const CardDetection result = detectCard(*machine);
  EXPECT_EQ(result.card, kCardTrident);
  EXPECT_FALSE(result.tridentSecondKind);
  EXPECT_TRUE(result.memory512Kb);
}

TEST(DetectCard, EverexJoinsTheFlagsAndNoOtherProbeRuns) {
  auto machine = makeMachine(VideoChip::Everex, 1024);
  const CardDetection result = detectCard(*machine);
  int flags = 0;
  // Counting the whole array shows that no second probe answered, which checking the Everex entry
  // alone would not.
  for (bool flag : result.found) flags += flag ? 1 : 0;
  EXPECT_EQ(flags, 1);
  EXPECT_TRUE(result.found[kCardEverex]);
}

TEST(DetectCard, OnAnEverexBoardTheChipsOwnFlagWins) {
  // makeMachine has no parameter for the Everex BIOS, so the setting is filled in here and the
  // machine made from it directly.
  platform::VideoCardSetting setting;
  setting.chip = VideoChip::TsengEt4000;
  setting.memoryKb = 512;
  setting.everexBios = true;
  auto machine = platform::createVideoMachine(setting);
  platform::keepVideoInMemory(*machine);
  const CardDetection result = detectCard(*machine);
  EXPECT_TRUE(result.found[kCardEverex]);
  EXPECT_TRUE(result.found[kCardTsengEt4000]);
  // Both probes answer, and index 11 comes after Everex at 4, so the chip's own card is the
  // result.
  EXPECT_EQ(result.card, kCardTsengEt4000);
  EXPECT_TRUE(result.memory512Kb);
}

TEST(DetectCard, AnEverexBiosOnAnS3KeepsTheEverexCard) {
  platform::VideoCardSetting setting;
  setting.chip = VideoChip::S3;
  setting.memoryKb = 1024;
  setting.everexBios = true;
  auto machine = platform::createVideoMachine(setting);
  platform::keepVideoInMemory(*machine);
  const CardDetection result = detectCard(*machine);
  EXPECT_TRUE(result.found[kCardS3]);
  // Here the higher index does not win: S3 is 16 and its entry in found is set, yet the card stays
  // Everex, 4. A change to the selection order has to keep this exception.
  EXPECT_EQ(result.card, kCardEverex);
}

TEST(DetectCard, AtiGivesTheExtendedPortOfItsBios) {
  auto machine = makeMachine(VideoChip::Ati, 512);
  const CardDetection result = detectCard(*machine);
  EXPECT_EQ(result.card, kCardAti);
  EXPECT_EQ(result.atiExtendedPort, 0x1ce);
  // Counts the bank writes made while interrupts were enabled; the whole detection must make none.
  EXPECT_EQ(platform::bankWritesWithInterruptsEnabled(*machine), 0);
}

TEST(DetectCard, TheProbesLeaveTheRegistersTheyTestAsTheyWere) {
  auto machine = makeMachine(VideoChip::Vga);
  // A value other than zero is planted in CRT controller register 0Ch, so a probe that left its
  // own test value or a zero behind would show. The detection result is dropped because just the
  // side effect matters.
  platform::writeIndexed(*machine, 0x3d4, 0x0c, 0x12);
  detectCard(*machine);
  EXPECT_EQ(platform::readIndexed(*machine, 0x3d4, 0x0c), 0x12);
}

}  // namespace

}  // namespace videocard
