#pragma once
// The SVGA cards the programs know, the colour classes of their modes and the mode record
// shared by the built-in mode table, the configuration file and the viewer.
#include <array>
#include <cstdint>

namespace videocard {

enum CardIndex : std::int16_t {
  kCardAheadA = 0,
  kCardAheadB = 1,
  kCardAti = 2,
  kCardChipsTechnologies = 3,
  kCardEverex = 4,
  kCardOak = 5,
  kCardGenoa = 6,
  kCardNcr = 7,
  kCardParadise = 8,
  kCardTrident = 9,
  kCardTsengLabs = 10,
  kCardTsengEt4000 = 11,
  kCardVideo7 = 12,
  kCardCirrusLogic = 13,
  kCardCompaq = 14,
  kCardVesa = 15,
  kCardS3 = 16,
  kCardSpeedstar24X = 17,
  kCardRealtek3106 = 18,
  kCardVga = 19,
};
constexpr int kCardCount = 20;

// Names shown by the setup tool and the viewer, by card index.
constexpr std::array<const char*, kCardCount> kCardNames = {
    "Ahead A", "Ahead B", "ATI", "Chips & Technologies", "Everex", "Oak", "Genoa", "NCR",
    "Paradise", "Trident", "Tseng Labs", "Tseng Labs ET-4000", "Video 7", "Cirrus Logic",
    "Compaq", "VESA", "S3 chips", "Speedstar 24X", "RealTek 3106", "VGA"};

enum ColourClass : std::int16_t {
  kColour16 = 0,         // planar, 4 bits
  kColour256 = 1,        // 8 bits
  kColourHigh15 = 2,     // 5-5-5
  kColourHigh16 = 3,     // 5-6-5
  kColourTrue24 = 4,     // 3 bytes
};
constexpr int kColourClassCount = 5;
// Seven characters each.
constexpr std::array<const char*, kColourClassCount> kColourClassNames = {
    "4-bits ", "8-bits ", "15-bits", "16-bits", "24-bits"};

// One video mode: seven 16-bit words, the same in memory and in the configuration file.
struct ModeEntry {
  std::int16_t card = 0;          // CardIndex
  std::int16_t width = 0;         // pixels; 0 = free entry
  std::int16_t height = 0;        // pixels
  std::int16_t colourClass = 0;   // ColourClass
  std::int16_t ax = 0;            // AX value for int 10h
  std::int16_t bx = 0;            // BX value for int 10h (0 when not used)
  std::int16_t bytesPerLine = 0;  // for 16 colours, bytes per line of one plane
};

}  // namespace videocard
