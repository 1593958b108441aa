#pragma once
// Moving the 64 KB window at A000h over the video memory: one bank routine per card, chosen
// once by selectCard and called through a pointer. The card state is one record owned by the
// program (viewer, setup tool, launcher) for the machine it drives.
#include <cstdint>

#include "platform/card/pc_video.h"
#include "videocard/cards.h"

namespace videocard {

struct VideoCardState;
using BankRoutine = void (*)(VideoCardState& state, int bank);

struct VideoCardState {
  platform::VideoMachine* machine = nullptr;
  std::int16_t card = kCardVga;           // chosen by selectCard
  BankRoutine bankRoutine = nullptr;      // the card's routine (none for plain VGA)
  int currentBank = -1;                   // -1 = unknown: the next setBank switches
  int vesaBankFactor = 1;                 // VESA: window positions per 64 KB bank
  std::uint16_t atiExtendedPort = 0x1ce;  // ATI: from the video BIOS word at C000:0010h
  // The mode set by setMode (geometry used by the pixel and line writers).
  ModeEntry mode{};
  int bytesPerLine = 0;  // of the set mode; for VESA possibly the BIOS's own value
};

// A state for the machine, no card chosen yet (plain VGA, bank unknown).
VideoCardState makeVideoCardState(platform::VideoMachine& machine);

// Chooses the bank routine of the card (runs the one-time unlock of Cirrus Logic, reads the
// ATI extended register port from the video BIOS). The current bank becomes unknown.
void selectCard(VideoCardState& state, int card);

// Moves the A000h window to bank b (video memory from b x 64 KB), unless b is current. The
// card's registers are written with interrupts disabled.
void setBank(VideoCardState& state, int bank);

// The bank routine of a card index (null for plain VGA and for indices out of range).
BankRoutine bankRoutineFor(int card);

}  // namespace videocard
