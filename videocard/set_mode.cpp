// Setting a mode of the table through the card's BIOS, and the text, colour and screen
// services the programs need around it.
#include "videocard/set_mode.h"

#include "videocard/vesa_bios.h"
#include "videocard/vga_ports.h"

namespace videocard {

namespace {

constexpr std::uint16_t kVesaSetMode = 0x4f02;

// Table entries hold AX and BX as signed words; converting to the unsigned type keeps the bits, so
// -15 reads as 0xfff1 again.
std::uint16_t word(std::int16_t value) { return static_cast<std::uint16_t>(value); }

platform::BiosRegisters callBios(platform::VideoMachine& machine, std::uint16_t ax,
                                 std::uint16_t bx = 0) {
  platform::BiosRegisters registers;
  registers.ax = ax;
  registers.bx = bx;
  platform::videoBios(machine, registers);
  return registers;
}

// VESA: the window granularity gives the bank factor; the BIOS's line length wins when it is
// at least half the entry's.
void takeVesaGeometry(VideoCardState& state, std::uint16_t mode) {
  // Runs after setMode has stored the entry's line length and a factor of 1, which stay in force
  // if the BIOS gives no information.
  VesaModeInfo info;
  if (!readVesaModeInfo(*state.machine, mode, info)) return;
  // Granularity steps per 64 KB bank: 4 KB gives 16, 64 KB gives 1. Above 64 KB the division
  // yields 0, which is raised to 1.
  state.vesaBankFactor = info.granularityKb > 0 ? 64 / info.granularityKb : 1;
  if (state.vesaBankFactor < 1) state.vesaBankFactor = 1;
  // 1280 from the BIOS replaces an entry's 1240, while 600 would not, as 1200 is below 1240.
  if (info.bytesPerScanLine * 2 >= state.mode.bytesPerLine)
    state.bytesPerLine = info.bytesPerScanLine;
}

}  // namespace

bool setMode(VideoCardState& state, const ModeEntry& entry) {
  platform::VideoMachine& machine = *state.machine;
  std::uint16_t ax = word(entry.ax);
  const std::uint16_t bx = word(entry.bx);
  if ((ax & 0xfff0) == 0xfff0) {
    callBios(machine, 0x10f2, ax & 7);
    ax = 0x10f0;
  }
  state.mode = entry;
  state.bytesPerLine = entry.bytesPerLine;
  state.vesaBankFactor = 1;
  state.currentBank = -1;
  if (entry.card == kCardVesa) takeVesaGeometry(state, bx);
  const platform::BiosRegisters answer = callBios(machine, ax, bx);
  // AL = 4Fh means the function is supported, AH = 0 that it succeeded.
  if (ax == kVesaSetMode) return answer.ax == 0x004f;
  // Function 00h returns no status, so the current mode is read back and compared without bit 7,
  // the flag for keeping video memory.
  if ((ax >> 8) == 0) {
    const platform::BiosRegisters current = callBios(machine, 0x0f00);
    return (current.ax & 0x7f) == (ax & 0x7f);
  }
  // Other functions, such as 10F0h, are not checked.
  return true;
}

void setTextMode(VideoCardState& state, bool fiftyLines) {
  callBios(*state.machine, 0x0003);
  // Must follow the mode set, which loads its own font. 400 scan lines / 8 give 50 rows.
  if (fiftyLines) callBios(*state.machine, 0x1112, 0);
  state.mode = ModeEntry{};
  state.bytesPerLine = 0;
  state.currentBank = -1;
}

void loadDacColours(VideoCardState& state, int first, std::span<const std::uint8_t> rgb) {
  platform::VideoMachine& machine = *state.machine;
  const std::size_t entries = rgb.size() / 3;
  if (first < 0 || first > 255) return;
  platform::outByte(machine, 0x3c8, static_cast<std::uint8_t>(first));
  // The DAC moves to the next entry after three writes. Entries past 255 are dropped, as is an
  // incomplete last triple.
  for (std::size_t i = 0; i < entries && first + static_cast<int>(i) < 256; ++i)
    for (int component = 0; component < 3; ++component)
      platform::outByte(machine, 0x3c9, rgb[i * 3 + static_cast<std::size_t>(component)]);
}

void setIdentityPaletteRegisters(VideoCardState& state) {
  for (std::uint16_t index = 0; index < 16; ++index)
    callBios(*state.machine, 0x1000, static_cast<std::uint16_t>(index << 8 | index));
}

void setScreenEnabled(VideoCardState& state, bool enabled) {
  platform::VideoMachine& machine = *state.machine;
  // Read first so that the other clocking bits survive.
  const std::uint8_t clocking = platform::readIndexed(machine, kSequencer, 0x01);
  platform::writeIndexed(machine, kSequencer, 0x01,
                         static_cast<std::uint8_t>(enabled ? clocking & ~0x20 : clocking | 0x20));
}

}  // namespace videocard
