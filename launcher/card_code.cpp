/*
 * Turns a card detection into the launcher's own card code, a memory size and a BIOS mode. The two
 * tables belong together: kCodeOfCard gives a code for a card index, and that code is the position
 * in kLogoModes, so a change to one must be matched in the other.
 */
#include "launcher/card_code.h"

#include <algorithm>
#include <array>

namespace launcher {

namespace {

constexpr int kNoCode = -1;

// By card index; the Trident's second kind is told apart by the detection.
constexpr std::array<int, kCardCount> kCodeOfCard = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 12, 14, 15, 16, 17, kNoCode, kNoCode, kNoCode, kNoCode};
// Fills the gap that kCodeOfCard leaves between 10 and 12.
constexpr int kTridentSecondKindCode = 11;

struct LogoMode {
  std::int16_t card, ax, bx, bytesPerLine;
};

// By card code, from 1.
constexpr std::array<LogoMode, kCardCodeCount> kLogoModes = {{
    {kCardVga, 0, 0, 0},
    {kCardAheadA, 0x61, 0, 640},
    {kCardAheadB, 0x61, 0, 640},
    {kCardAti, 0x62, 0, 640},
    {kCardChipsTechnologies, 0x79, 0, 640},
    {kCardEverex, 0x70, 0x30, 640},
    {kCardOak, 0x53, 0, 640},
    {kCardGenoa, 0x5C, 0, 640},
    {kCardNcr, 0x5F, 0, 640},
    {kCardParadise, 0x5F, 0, 640},
    {kCardTrident, 0x5D, 0, 640},
    {kCardTrident, 0x5D, 0, 640},
    {kCardTsengEt4000, 0x2E, 0, 640},
    {kCardTsengLabs, 0x2E, 0, 640},
    {kCardVideo7, 0x6F05, 0x67, 640},
    {kCardCirrusLogic, 0x5F, 0, 640},
    {kCardCompaq, 0x2E, 0, 1024},
    {kCardVesa, 0x4F02, 0x101, 640},
}};

// For values from 0 up: 300 in steps of 256 gives 512, while an exact multiple such as 768 stays.
int roundUp(int value, int step) { return (value + step - 1) / step * step; }

}  // namespace

int cardCode(const CardDetection& detection) {
  // This must come before the table lookup, as an index of -1 or kCardCount would read outside it.
  if (detection.card < 0 || detection.card >= kCardCount) return kPlainVgaCode;
  if (detection.card == kCardTrident && detection.tridentSecondKind) return kTridentSecondKindCode;
  const int code = kCodeOfCard[detection.card];
  return code == kNoCode ? kPlainVgaCode : code;
}

int flaggedVideoMemoryKb(const CardDetection& detection) {
  // The larger size is tested first, so it wins when both flags are set.
  if (detection.memory1Mb) return 1024;
  if (detection.memory512Kb) return 512;
  return 256;
}

int vesaVideoMemoryKb(const std::vector<VesaModeInfo>& modes) {
  long long mostBytes = 0;
  for (const VesaModeInfo& mode : modes)
    if (mode.attributes & 1)
      mostBytes = std::max(mostBytes, static_cast<long long>(mode.height) * mode.bytesPerScanLine);
  // Part of a kilobyte counts as a whole one: 600 lines of 1600 bytes are 937.5 KB, taken as 938
  // and rounded to 1024. A mode of 1280 KB is past 1024 and becomes 2048.
  const int kilobytes = static_cast<int>((mostBytes + 1023) / 1024);
  const int rounded = roundUp(kilobytes, 256);
  return std::max(256, rounded >= 1024 ? roundUp(rounded, 1024) : rounded);
}

ModeEntry logoMode(int code) {
  ModeEntry entry;
  // Plain VGA and codes outside the table get the default entry, whose width of 0 tells the caller
  // there is no mode.
  if (code <= kPlainVgaCode || code >= kCardCodeCount) return entry;
  const LogoMode& mode = kLogoModes[code];
  entry.card = mode.card;
  entry.width = 640;
  entry.height = 480;
  entry.colourClass = kColour256;
  entry.ax = mode.ax;
  entry.bx = mode.bx;
  entry.bytesPerLine = mode.bytesPerLine;
  return entry;
}

}  // namespace launcher
