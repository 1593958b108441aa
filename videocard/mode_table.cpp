// The built-in mode table, card by card in the order the setup tool lists them.
#include "videocard/mode_table.h"

namespace videocard {

namespace {

constexpr ModeEntry mode(std::int16_t card, std::int16_t width, std::int16_t height,
                         std::int16_t colourClass, int ax, int bx, std::int16_t bytesPerLine) {
  return ModeEntry{card,
                   width,
                   height,
                   colourClass,
                   static_cast<std::int16_t>(static_cast<std::uint16_t>(ax)),
                   static_cast<std::int16_t>(static_cast<std::uint16_t>(bx)),
                   bytesPerLine};
}

constexpr int kVesaSet = 0x4f02;

constexpr ModeTable buildTable() {
  ModeTable table{};
  int next = 0;
  auto add = [&](ModeEntry entry) { table[next++] = entry; };

  add(mode(kCardVga, 320, 200, kColour256, 0x13, 0, 320));
  add(mode(kCardVga, 320, 200, kColour16, 0xd, 0, 40));
  add(mode(kCardVga, 640, 350, kColour16, 0x10, 0, 80));
  add(mode(kCardVga, 640, 480, kColour16, 0x12, 0, 80));

  for (std::int16_t card : {kCardAheadA, kCardAheadB}) {
    add(mode(card, 800, 600, kColour16, 0x71, 0, 100));
    add(mode(card, 1024, 768, kColour16, 0x74, 0, 128));
    add(mode(card, 640, 400, kColour256, 0x60, 0, 640));
    add(mode(card, 640, 480, kColour256, 0x61, 0, 640));
    add(mode(card, 800, 600, kColour256, 0x62, 0, 800));
  }
  add(mode(kCardAheadB, 1024, 768, kColour256, 0x63, 0, 1024));

  add(mode(kCardAti, 640, 480, kColour16, 0x12, 0, 80));
  add(mode(kCardAti, 800, 600, kColour16, 0x54, 0, 100));
  add(mode(kCardAti, 1024, 768, kColour16, 0x55, 0, 128));
  add(mode(kCardAti, 640, 400, kColour256, 0x61, 0, 640));
  add(mode(kCardAti, 640, 480, kColour256, 0x62, 0, 640));
  add(mode(kCardAti, 800, 600, kColour256, 0x63, 0, 800));
  add(mode(kCardAti, 1024, 768, kColour256, 0x64, 0, 1024));
  add(mode(kCardAti, 640, 480, kColourHigh15, 0x72, 0, 1280));
  add(mode(kCardAti, 800, 600, kColourHigh15, 0x73, 0, 1600));
  add(mode(kCardAti, 640, 480, kColourTrue24, 0x75, 0, 2048));

  add(mode(kCardChipsTechnologies, 800, 600, kColour16, 0x70, 0, 100));
  add(mode(kCardChipsTechnologies, 1024, 768, kColour16, 0x72, 0, 128));
  add(mode(kCardChipsTechnologies, 640, 400, kColour256, 0x78, 0, 640));
  add(mode(kCardChipsTechnologies, 640, 480, kColour256, 0x79, 0, 640));
  add(mode(kCardChipsTechnologies, 800, 600, kColour256, 0x7b, 0, 800));

  add(mode(kCardEverex, 800, 600, kColour16, 0x2, 0, 100));
  add(mode(kCardEverex, 1024, 768, kColour16, 0x20, 0, 128));
  add(mode(kCardEverex, 1280, 1024, kColour16, 0x21, 0, 160));
  add(mode(kCardEverex, 640, 400, kColour256, 0x14, 0x30, 640));
  add(mode(kCardEverex, 512, 480, kColour256, 0x15, 0x30, 512));
  add(mode(kCardEverex, 640, 480, kColour256, 0x30, 0x30, 640));
  add(mode(kCardEverex, 800, 600, kColour256, 0x31, 0x30, 800));

  add(mode(kCardOak, 800, 600, kColour16, 0x52, 0, 100));
  add(mode(kCardOak, 1024, 768, kColour16, 0x56, 0, 128));
  add(mode(kCardOak, 1280, 1024, kColour16, 0x58, 0, 160));
  add(mode(kCardOak, 640, 480, kColour256, 0x53, 0, 640));
  add(mode(kCardOak, 800, 600, kColour256, 0x54, 0, 800));
  add(mode(kCardOak, 1024, 768, kColour256, 0x59, 0, 1024));
  add(mode(kCardOak, 640, 400, kColourHigh15, 0x5b, 0, 1280));
  add(mode(kCardOak, 640, 480, kColourHigh15, 0x5c, 0, 1280));

  add(mode(kCardGenoa, 800, 600, kColour16, 0x79, 0, 100));
  add(mode(kCardGenoa, 1024, 768, kColour16, 0x5f, 0, 128));
  add(mode(kCardGenoa, 640, 400, kColour256, 0x7e, 0, 640));
  add(mode(kCardGenoa, 640, 480, kColour256, 0x5c, 0, 640));
  add(mode(kCardGenoa, 720, 512, kColour256, 0x5d, 0, 720));
  add(mode(kCardGenoa, 800, 600, kColour256, 0x5e, 0, 800));

  add(mode(kCardNcr, 800, 600, kColour16, 0x58, 0, 100));
  add(mode(kCardNcr, 1024, 768, kColour16, 0x5d, 0, 128));
  add(mode(kCardNcr, 1280, 1024, kColour16, 0x67, 0, 160));
  add(mode(kCardNcr, 640, 400, kColour256, 0x5e, 0, 640));
  add(mode(kCardNcr, 640, 480, kColour256, 0x5f, 0, 640));
  add(mode(kCardNcr, 800, 600, kColour256, 0x5c, 0, 800));
  add(mode(kCardNcr, 1024, 768, kColour256, 0x61, 0, 1024));
  add(mode(kCardNcr, 1280, 1024, kColour256, 0x6a, 0, 1280));
  add(mode(kCardNcr, 640, 480, kColourHigh15, 0x71, 0, 1280));
  add(mode(kCardNcr, 800, 600, kColourHigh15, 0x72, 0, 1600));
  add(mode(kCardNcr, 640, 480, kColourHigh16, 0x78, 0, 1280));
  add(mode(kCardNcr, 800, 600, kColourHigh16, 0x79, 0, 1600));

  add(mode(kCardParadise, 800, 600, kColour16, 0x58, 0, 100));
  add(mode(kCardParadise, 1024, 768, kColour16, 0x5d, 0, 128));
  add(mode(kCardParadise, 1280, 1024, kColour16, 0x64, 0, 160));
  add(mode(kCardParadise, 640, 400, kColour256, 0x5e, 0, 640));
  add(mode(kCardParadise, 640, 480, kColour256, 0x5f, 0, 640));
  add(mode(kCardParadise, 800, 600, kColour256, 0x5c, 0, 800));
  add(mode(kCardParadise, 1024, 768, kColour256, 0x60, 0, 1024));
  add(mode(kCardParadise, 320, 200, kColourHigh15, 0x68, 0, 640));
  add(mode(kCardParadise, 640, 400, kColourHigh15, 0x61, 0, 1280));
  add(mode(kCardParadise, 640, 480, kColourHigh15, 0x62, 0, 1280));
  add(mode(kCardParadise, 800, 600, kColourHigh15, 0x63, 0, 1600));

  add(mode(kCardTrident, 800, 600, kColour16, 0x5b, 0, 100));
  add(mode(kCardTrident, 1024, 768, kColour16, 0x5f, 0, 128));
  add(mode(kCardTrident, 640, 400, kColour256, 0x5c, 0, 640));
  add(mode(kCardTrident, 640, 480, kColour256, 0x5d, 0, 640));
  add(mode(kCardTrident, 800, 600, kColour256, 0x5e, 0, 800));
  add(mode(kCardTrident, 1024, 768, kColour256, 0x62, 0, 1024));
  add(mode(kCardTrident, 640, 480, kColourHigh15, 0x74, 0, 1280));
  add(mode(kCardTrident, 800, 600, kColourHigh15, 0x76, 0, 1600));
  add(mode(kCardTrident, 640, 480, kColourHigh16, 0x75, 0, 1280));
  add(mode(kCardTrident, 800, 600, kColourHigh16, 0x77, 0, 1600));

  for (std::int16_t card : {kCardTsengLabs, kCardTsengEt4000}) {
    add(mode(card, 800, 600, kColour16, 0x29, 0, 100));
    add(mode(card, 1024, 768, kColour16, 0x37, 0, 128));
    add(mode(card, 1280, 1024, kColour16, 0x3d, 0, 160));
    add(mode(card, 640, 350, kColour256, 0x2d, 0, 640));
    if (card == kCardTsengEt4000) add(mode(card, 640, 400, kColour256, 0x2f, 0, 640));
    add(mode(card, 640, 480, kColour256, 0x2e, 0, 640));
    add(mode(card, 800, 600, kColour256, 0x30, 0, 800));
    add(mode(card, 1024, 768, kColour256, 0x38, 0, 1024));
  }
  add(mode(kCardTsengEt4000, 640, 350, kColourHigh15, 0xfff1, 0x2d, 1280));
  add(mode(kCardTsengEt4000, 640, 400, kColourHigh15, 0xfff1, 0x2f, 1280));
  add(mode(kCardTsengEt4000, 640, 480, kColourHigh15, 0xfff1, 0x2e, 1280));
  add(mode(kCardTsengEt4000, 800, 600, kColourHigh15, 0xfff1, 0x30, 1600));
  add(mode(kCardTsengEt4000, 640, 400, kColourHigh16, 0x90f0, 0x2f, 1280));
  add(mode(kCardTsengEt4000, 640, 480, kColourHigh16, 0x90f0, 0x2e, 1280));
  add(mode(kCardTsengEt4000, 800, 600, kColourHigh16, 0x90f0, 0x30, 1600));
  add(mode(kCardTsengEt4000, 640, 350, kColourTrue24, 0xfff3, 0x2dff, 2048));
  add(mode(kCardTsengEt4000, 640, 350, kColourTrue24, 0x10f0, 0x2dff, 1920));
  add(mode(kCardTsengEt4000, 640, 400, kColourTrue24, 0x10f0, 0x2fff, 1920));
  add(mode(kCardTsengEt4000, 640, 480, kColourTrue24, 0x10f0, 0x2eff, 1920));
  add(mode(kCardTsengEt4000, 640, 480, kColourTrue24, 0x10f0, 0x3e, 2048));
  add(mode(kCardTsengEt4000, 640, 480, kColourTrue24, 0x10e0, 0x2e, 2048));

  add(mode(kCardVideo7, 800, 600, kColour16, 0x62, 0, 100));
  add(mode(kCardVideo7, 1024, 768, kColour16, 0x65, 0, 128));
  add(mode(kCardVideo7, 640, 400, kColour256, 0x66, 0x67, 640));
  add(mode(kCardVideo7, 640, 480, kColour256, 0x67, 0x67, 640));
  add(mode(kCardVideo7, 800, 600, kColour256, 0x69, 0x67, 800));
  add(mode(kCardVideo7, 1024, 768, kColour256, 0x6a, 0x67, 1024));

  add(mode(kCardCirrusLogic, 800, 600, kColour16, 0x58, 0, 100));
  add(mode(kCardCirrusLogic, 1024, 768, kColour16, 0x5d, 0, 128));
  add(mode(kCardCirrusLogic, 1280, 1024, kColour16, 0x6c, 0, 160));
  add(mode(kCardCirrusLogic, 640, 480, kColour256, 0x5f, 0, 640));
  add(mode(kCardCirrusLogic, 800, 600, kColour256, 0x5c, 0, 800));
  add(mode(kCardCirrusLogic, 1024, 768, kColour256, 0x60, 0, 1024));
  add(mode(kCardCirrusLogic, 640, 480, kColourHigh15, 0x66, 0, 1280));
  add(mode(kCardCirrusLogic, 800, 600, kColourHigh15, 0x67, 0, 1600));
  add(mode(kCardCirrusLogic, 320, 200, kColourHigh16, 0x6f, 0, 640));
  add(mode(kCardCirrusLogic, 640, 480, kColourHigh16, 0x64, 0, 1280));
  add(mode(kCardCirrusLogic, 800, 600, kColourHigh16, 0x65, 0, 1600));
  add(mode(kCardCirrusLogic, 320, 200, kColourTrue24, 0x70, 0, 960));
  add(mode(kCardCirrusLogic, 640, 480, kColourTrue24, 0x71, 0, 2048));

  add(mode(kCardCompaq, 640, 480, kColour256, 0x2e, 0, 1024));

  // VESA and S3 share the standard 16-colour VESA modes.
  auto addVesaPlanar = [&](std::int16_t card) {
    add(mode(card, 800, 600, kColour16, kVesaSet, 0x102, 100));
    add(mode(card, 1024, 768, kColour16, kVesaSet, 0x104, 128));
    add(mode(card, 1280, 1024, kColour16, kVesaSet, 0x106, 160));
  };
  addVesaPlanar(kCardVesa);
  add(mode(kCardVesa, 640, 400, kColour256, kVesaSet, 0x100, 640));
  add(mode(kCardVesa, 640, 480, kColour256, kVesaSet, 0x101, 640));
  add(mode(kCardVesa, 800, 600, kColour256, kVesaSet, 0x103, 800));
  add(mode(kCardVesa, 1024, 768, kColour256, kVesaSet, 0x105, 1024));
  add(mode(kCardVesa, 1280, 1024, kColour256, kVesaSet, 0x107, 1240));
  add(mode(kCardVesa, 640, 480, kColourHigh15, kVesaSet, 0x110, 1280));
  add(mode(kCardVesa, 800, 600, kColourHigh15, kVesaSet, 0x113, 1600));
  add(mode(kCardVesa, 1024, 768, kColourHigh15, kVesaSet, 0x116, 2048));
  add(mode(kCardVesa, 1280, 1024, kColourHigh15, kVesaSet, 0x119, 2560));
  add(mode(kCardVesa, 640, 480, kColourHigh16, kVesaSet, 0x111, 1280));
  add(mode(kCardVesa, 800, 600, kColourHigh16, kVesaSet, 0x114, 1600));
  add(mode(kCardVesa, 1024, 768, kColourHigh16, kVesaSet, 0x117, 2048));
  add(mode(kCardVesa, 1280, 1024, kColourHigh16, kVesaSet, 0x120, 2560));
  add(mode(kCardVesa, 640, 480, kColourTrue24, kVesaSet, 0x112, 2048));
  add(mode(kCardVesa, 800, 600, kColourTrue24, kVesaSet, 0x115, 2400));

  addVesaPlanar(kCardS3);
  add(mode(kCardS3, 640, 480, kColour256, kVesaSet, 0x201, 640));
  add(mode(kCardS3, 800, 600, kColour256, kVesaSet, 0x203, 800));
  add(mode(kCardS3, 1024, 768, kColour256, kVesaSet, 0x205, 1024));
  add(mode(kCardS3, 640, 480, kColourHigh15, kVesaSet, 0x301, 1280));
  add(mode(kCardS3, 640, 480, kColourHigh16, kVesaSet, 0x211, 1280));
  add(mode(kCardS3, 800, 600, kColourHigh16, kVesaSet, 0x214, 1600));
  add(mode(kCardS3, 1280, 1024, kColourHigh16, kVesaSet, 0x21a, 2560));
  // The S3 BIOS's own true-colour mode (301h is its 15-bit one).
  add(mode(kCardS3, 640, 480, kColourTrue24, kVesaSet, 0x220, 2048));

  add(mode(kCardSpeedstar24X, 640, 400, kColour256, 0x5e, 0, 640));
  add(mode(kCardSpeedstar24X, 640, 480, kColour256, 0x5f, 0, 640));
  add(mode(kCardSpeedstar24X, 800, 600, kColour256, 0x5c, 0, 800));
  add(mode(kCardSpeedstar24X, 1024, 768, kColour256, 0x60, 0, 1024));
  add(mode(kCardSpeedstar24X, 640, 480, kColourHigh15, 0x62, 0, 1280));
  add(mode(kCardSpeedstar24X, 800, 600, kColourHigh15, 0x63, 0, 1600));
  add(mode(kCardSpeedstar24X, 640, 480, kColourTrue24, 0x72, 0, 1920));

  add(mode(kCardRealtek3106, 640, 400, kColour256, 0x25, 0, 640));
  add(mode(kCardRealtek3106, 640, 480, kColour256, 0x26, 0, 640));
  add(mode(kCardRealtek3106, 800, 600, kColour256, 0x27, 0, 800));
  add(mode(kCardRealtek3106, 1024, 768, kColour256, 0x28, 0, 1024));
  add(mode(kCardRealtek3106, 1280, 1024, kColour256, 0x37, 0, 1280));

  // Free entries for the user's own modes, then the end mark.
  while (next < kModeEndMarkIndex) add(ModeEntry{0, 0, 1, 0, 0, 0, 0});
  table[next] = ModeEntry{-1, 0, 0, 0, 0, 0, 0};
  return table;
}

constexpr ModeTable kModeTable = buildTable();

constexpr int countBuiltIn(const ModeTable& table) {
  int count = 0;
  while (count < kModeTableSize && table[count].width != 0) ++count;
  return count;
}
static_assert(countBuiltIn(kModeTable) == kBuiltInModeCount, "173 built-in modes");
static_assert(kModeTable[kModeEndMarkIndex].card == -1, "the table ends with its mark");

}  // namespace

const ModeTable& builtInModeTable() { return kModeTable; }

ModeTable freshModeTable() { return kModeTable; }

bool isFreeModeEntry(const ModeEntry& entry) { return entry.width == 0 && entry.card != -1; }

bool isModeEndMark(const ModeEntry& entry) { return entry.card == -1; }

int modeCountForCard(const ModeTable& table, int card) {
  int count = 0;
  for (const ModeEntry& entry : table)
    if (entry.card == card && entry.width > 0) ++count;
  return count;
}

}  // namespace videocard
