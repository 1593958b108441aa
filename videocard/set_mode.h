#pragma once
// Setting a video mode of a ModeEntry through the card's BIOS, the text modes, the colour
// registers and the screen switch.
#include <cstdint>
#include <span>

#include "videocard/bank_switching.h"
#include "videocard/cards.h"

namespace videocard {

// Sets the mode of the entry (ET-4000 entries with AX = FFF1h .. FFFFh first choose the DAC
// through AX = 10F2h, BL = AX and 7, then set AX = 10F0h); keeps the entry and its bytes per
// line in the state (VESA: the BIOS's window granularity and bytes per scan line); the
// current bank becomes unknown. False when the card's BIOS did not take the mode (the state
// then keeps the entry all the same).
bool setMode(VideoCardState& state, const ModeEntry& entry);

// Text mode 3 (80 x 25), or with `fiftyLines` the 8x8 font loaded after it (80 x 50). The
// current bank becomes unknown.
void setTextMode(VideoCardState& state, bool fiftyLines = false);

// DAC colour registers from `first` on: three bytes (red, green, blue, 0 .. 63) per entry.
void loadDacColours(VideoCardState& state, int first, std::span<const std::uint8_t> rgb);
// The 16 palette registers of the attribute controller set to 0 .. 15 (16-colour modes).
void setIdentityPaletteRegisters(VideoCardState& state);

// Screen off / on through sequencer index 1 bit 5 (drawing while off is faster on a real card).
void setScreenEnabled(VideoCardState& state, bool enabled);

}  // namespace videocard
