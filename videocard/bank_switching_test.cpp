#include "videocard/bank_switching.h"

#include <gtest/gtest.h>

#include "videocard/card_testing.h"
#include "videocard/mode_table.h"
#include "videocard/set_mode.h"

namespace videocard {

namespace {

constexpr std::uint16_t kWindow = 0xa000;
constexpr std::uint32_t kBank = 0x10000;

// How many banks each card's routine can reach with 1 MB of memory.
int reachableBanks(int card) {
  switch (card) {
    case kCardEverex:
    case kCardGenoa:
    case kCardTsengLabs:
      return 8;
    default:
      return 16;
  }
}

// The card's first 256-colour entry: a packed mode, so the window shows memory byte for byte.
const ModeEntry* firstPackedMode(int card) {
  for (const ModeEntry& entry : builtInModeTable())
    if (entry.card == card && entry.width > 0 && entry.colourClass == kColour256) return &entry;
  return nullptr;
}

// Each banked card with 1 MB, selected, and its first packed mode found.
class BankSwitching : public ::testing::TestWithParam<CardChip> {
 protected:
  void SetUp() override {
    selectCard(state, card);
    mode = firstPackedMode(card);
    ASSERT_NE(mode, nullptr);
  }
  const int card = GetParam().card;
  platform::VideoMachineHandle machine = makeMachine(GetParam().chip, 1024);
  VideoCardState state = makeVideoCardState(*machine);
  const ModeEntry* mode = nullptr;
};

TEST_P(BankSwitching, TheWindowShowsVideoMemoryFromBankTimes64K) {
  ASSERT_TRUE(setMode(state, *mode));
  const auto memory = platform::videoMemory(*machine);
  for (int bank = 0; bank < reachableBanks(card); ++bank) {
    setBank(state, bank);
    const auto marker = static_cast<std::uint8_t>(0x11 + bank * 7);
    const std::uint16_t offset = static_cast<std::uint16_t>(0x1234 + bank * 0x0101);
    platform::writeMemory(*machine, kWindow, offset, marker);
    EXPECT_EQ(memory[bank * kBank + offset], marker) << kCardNames[card] << " bank " << bank;
    EXPECT_EQ(platform::readMemory(*machine, kWindow, offset), marker)
        << kCardNames[card] << " bank " << bank;
    EXPECT_EQ(platform::windowWriteBank(*machine), bank) << kCardNames[card];
    EXPECT_EQ(platform::windowReadBank(*machine), bank) << kCardNames[card];
  }
  // Descending too: bits set by a high bank must be cleared again.
  for (int bank = reachableBanks(card) - 1; bank >= 0; --bank) {
    setBank(state, bank);
    EXPECT_EQ(platform::windowWriteBank(*machine), bank) << kCardNames[card];
  }
  EXPECT_EQ(platform::bankWritesWithInterruptsEnabled(*machine), 0) << kCardNames[card];
}

// The card's BIOS puts the window back to bank 0 on a mode set: the next access must switch.
TEST_P(BankSwitching, AModeSetMakesTheCurrentBankUnknown) {
  setMode(state, *mode);
  setBank(state, 3);
  setMode(state, *mode);
  EXPECT_EQ(state.currentBank, -1);
  setBank(state, 3);
  EXPECT_EQ(platform::windowWriteBank(*machine), 3) << kCardNames[card];
}

std::vector<CardChip> banked() {
  std::vector<CardChip> cards;
  for (const CardChip& entry : kCardChips)
    if (entry.card != kCardVga) cards.push_back(entry);
  return cards;
}

std::string cardName(const ::testing::TestParamInfo<CardChip>& info) {
  return platform::videoChipSettingName(info.param.chip);
}

INSTANTIATE_TEST_SUITE_P(EveryCard, BankSwitching, ::testing::ValuesIn(banked()), cardName);

TEST(BankSwitchingOnce, TheSameBankIsNotWrittenAgain) {
  auto machine = makeMachine(platform::VideoChip::TsengEt4000);
  VideoCardState state = makeVideoCardState(*machine);
  selectCard(state, kCardTsengEt4000);
  setBank(state, 2);
  // Someone else moves the window behind the state's back: the state still believes bank 2.
  platform::outByte(*machine, 0x3cd, 0x55);
  setBank(state, 2);
  EXPECT_EQ(platform::windowWriteBank(*machine), 5);
  setBank(state, 1);
  EXPECT_EQ(platform::windowWriteBank(*machine), 1);
}

TEST(BankSwitchingOnce, VgaHasNoBankRoutine) {
  EXPECT_EQ(bankRoutineFor(kCardVga), nullptr);
  EXPECT_EQ(bankRoutineFor(-1), nullptr);
  EXPECT_EQ(bankRoutineFor(kCardCount), nullptr);
  for (int card = 0; card < kCardVga; ++card) EXPECT_NE(bankRoutineFor(card), nullptr);
}

TEST(BankSwitchingOnce, VesaMovesBothWindowsInGranules) {
  auto machine = makeMachine(platform::VideoChip::VesaBios);
  VideoCardState state = makeVideoCardState(*machine);
  selectCard(state, kCardVesa);
  ModeEntry mode{kCardVesa, 640, 480, kColour256, 0x4f02, 0x101, 640};
  ASSERT_TRUE(setMode(state, mode));
  EXPECT_EQ(state.vesaBankFactor, 16);  // 4 KB granules
  clearBiosCallLog(*machine);
  setBank(state, 5);
  const auto& calls = platform::biosCallLog(*machine);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].ax, 0x4f05);
  EXPECT_EQ(calls[0].bx, 0);
  EXPECT_EQ(calls[0].dx, 80);
  EXPECT_EQ(calls[1].bx, 1);
  EXPECT_EQ(calls[1].dx, 80);
}

}  // namespace

}  // namespace videocard
