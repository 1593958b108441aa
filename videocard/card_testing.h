/*
 * Builds simulated video machines for tests, either from a chip with its options or from a card
 * index. The second way looks the index up in a table of cards and chips and then goes through the
 * first, so both give machines set up alike.
 */
#pragma once
// Test fixtures: the simulated chip that carries each card of the table.
#include <array>
#include <utility>

#include "platform/card/pc_video.h"
#include "videocard/cards.h"

namespace videocard {

struct CardChip {
  int card;
  platform::VideoChip chip;
};

// The lookup compares the card field and does not rely on row order. The Trident card is carried
// by the second kind, so tests going by card index do not meet the older one.
inline constexpr std::array<CardChip, kCardCount> kCardChips = {{
    {kCardAheadA, platform::VideoChip::AheadA},
    {kCardAheadB, platform::VideoChip::AheadB},
    {kCardAti, platform::VideoChip::Ati},
    {kCardChipsTechnologies, platform::VideoChip::ChipsTechnologies},
    {kCardEverex, platform::VideoChip::Everex},
    {kCardOak, platform::VideoChip::Oak},
    {kCardGenoa, platform::VideoChip::Genoa},
    {kCardNcr, platform::VideoChip::Ncr},
    {kCardParadise, platform::VideoChip::Paradise},
    {kCardTrident, platform::VideoChip::TridentSecondKind},
    {kCardTsengLabs, platform::VideoChip::Tseng},
    {kCardTsengEt4000, platform::VideoChip::TsengEt4000},
    {kCardVideo7, platform::VideoChip::Video7},
    {kCardCirrusLogic, platform::VideoChip::CirrusLogic},
    {kCardCompaq, platform::VideoChip::Compaq},
    {kCardVesa, platform::VideoChip::VesaBios},
    {kCardS3, platform::VideoChip::S3},
    {kCardSpeedstar24X, platform::VideoChip::Speedstar24X},
    {kCardRealtek3106, platform::VideoChip::Realtek3106},
    {kCardVga, platform::VideoChip::Vga},
}};

inline platform::VideoMachineHandle makeMachine(platform::VideoChip chip, int memoryKb = 1024,
                                                bool vesaBios = false, int tridentVersion = 0) {
  // The setting must be complete before the machine is created from it.
  platform::VideoCardSetting setting;
  setting.chip = chip;
  setting.memoryKb = memoryKb;
  setting.vesaBios = vesaBios;
  setting.tridentVersion = tridentVersion;
  platform::VideoMachineHandle machine = platform::createVideoMachine(setting);
  platform::keepVideoInMemory(*machine);
  return machine;
}

inline platform::VideoMachineHandle makeMachineForCard(int card, int memoryKb = 1024) {
  for (const CardChip& entry : kCardChips)
    if (entry.card == card) return makeMachine(entry.chip, memoryKb);
  // An index without a row, such as -1 or 20, gets a plain VGA machine with the requested memory.
  return makeMachine(platform::VideoChip::Vga, memoryKb);
}

}  // namespace videocard
