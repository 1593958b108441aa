// The bank routine of each card: what it writes to move the A000h window to bank b.
#include "videocard/bank_switching.h"

#include <array>

#include "videocard/vga_ports.h"

namespace videocard {

namespace {

using platform::inByte;
using platform::outByte;
using platform::readIndexed;
using platform::VideoMachine;
using platform::writeIndexed;

// Keeps the low 8 bits, so a product too large for the register wraps: 17 * 16 = 272 is written as
// 10h.
std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value & 0xff); }

// Miscellaneous Output bit 5, which several chips use as a bank bit.
void setMiscBit5(VideoMachine& machine, bool set) {
  const std::uint8_t misc = inByte(machine, kMiscRead);
  outByte(machine, kMiscWrite, byte(set ? misc | 0x20 : misc & ~0x20));
}

// Bank bit 0 goes to Miscellaneous Output and bits 1 to 3 to the low bits of graphics 00h, whose
// upper five bits are kept. Bank 5 sets the first and writes 2 to the second.
void aheadABank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  writeIndexed(machine, kGraphics, 0x0f, 0x20);
  setMiscBit5(machine, bank & 1);
  const std::uint8_t old = readIndexed(machine, kGraphics, 0x00);
  writeIndexed(machine, kGraphics, 0x00, byte((old & 0xf8) | ((bank >> 1) & 7)));
}

void aheadBBank(VideoCardState& state, int bank) {
  writeIndexed(*state.machine, kGraphics, 0x0f, 0x20);
  // The factor 11h puts the bank in both nibbles: bank 3 gives 33h.
  writeIndexed(*state.machine, kGraphics, 0x0d, byte(bank * 0x11));
}

void atiBank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  const std::uint8_t old = readIndexed(machine, state.atiExtendedPort, 0xb2);
  // The bank takes bits 1 to 4, and the mask E1h keeps the others: bank 3 adds 06h.
  writeIndexed(machine, state.atiExtendedPort, 0xb2, byte((bank * 2) | (old & 0xe1)));
}

void chipsBank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  outByte(machine, 0x46e8, 0x1e);
  outByte(machine, 0x103, 0x80);
  outByte(machine, 0x46e8, 0x0e);
  // The register counts in 16 KB steps, four to a bank, so bank 3 writes 0Ch.
  writeIndexed(machine, 0x3d6, 0x10, byte(bank * 4));
}

// Bit 2 of the bank goes to sequencer 08h bit 6: without it the fifth bank of a 640 x 480
// or 800 x 600 picture in 256 colours would land on the first.
void everexBank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  const std::uint8_t old = readIndexed(machine, kSequencer, 0x08);
  writeIndexed(machine, kSequencer, 0x08,
               byte((old & 0x3f) | ((bank & 1) << 7) | (((bank >> 2) & 1) << 6)));
  // Bank bit 1 is stored inverted. Bank 5 puts C0h in the top of sequencer 08h and sets the
  // miscellaneous bit; bank 2 clears all three bits.
  setMiscBit5(machine, !(bank & 2));
}

void oakBank(VideoCardState& state, int bank) {
  writeIndexed(*state.machine, 0x3de, 0x11, byte((bank & 0x0f) * 0x11));
}

void genoaBank(VideoCardState& state, int bank) {
  // The bank stands in bits 0 to 2 and again in bits 3 to 5, under a fixed 40h: bank 5 gives 6Dh.
  // This holds for banks 0 to 7.
  writeIndexed(*state.machine, kSequencer, 0x06, byte(0x40 | (bank * 8) | bank));
}

void ncrBank(VideoCardState& state, int bank) {
  writeIndexed(*state.machine, kSequencer, 0x18, byte(bank * 4));
  writeIndexed(*state.machine, kSequencer, 0x19, 0);
}

void paradiseBank(VideoCardState& state, int bank) {
  writeIndexed(*state.machine, kGraphics, 0x0f, 0x05);
  writeIndexed(*state.machine, kGraphics, 0x09, byte(bank * 16));
}

void tridentBank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  const std::uint8_t misc = readIndexed(machine, kGraphics, 0x06);
  writeIndexed(machine, kGraphics, 0x06, byte(misc | 0x04));
  readIndexed(machine, kSequencer, 0x0b);  // the new mode's registers
  // Bank bit 1 is inverted here: bank 0 writes 2, bank 2 writes 0 and bank 5 writes 7. The read
  // before it is made for its effect on the chip, so its value is dropped.
  writeIndexed(machine, kSequencer, 0x0e, byte(bank ^ 2));
}

void tsengBank(VideoCardState& state, int bank) {
  // Times 9 repeats the three bank bits in bits 3 to 5: bank 5 gives 2Dh, and 6Dh with the fixed
  // 40h.
  outByte(*state.machine, 0x3cd, byte((bank & 7) * 9 + 0x40));
}

void et4000Bank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  // These two writes are the ET4000's key and must come before the bank port; bank 5 then writes
  // 55h.
  outByte(machine, 0x3bf, 0x03);
  outByte(machine, 0x3d8, 0xa0);
  outByte(machine, 0x3cd, byte((bank & 0x0f) * 0x11));
}

// The bank is spread over three registers: bit 0 to sequencer F9h, bit 1 to Miscellaneous Output,
// and bits 2 and 3 to F6h, where times 5 doubles the pair. Bank 13 writes 1 to F9h, Fh to the low
// half of F6h and clears the miscellaneous bit.
void video7Bank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  writeIndexed(machine, kSequencer, 0x06, 0xea);
  writeIndexed(machine, kSequencer, 0xf9, byte(bank & 1));
  const std::uint8_t old = readIndexed(machine, kSequencer, 0xf6);
  writeIndexed(machine, kSequencer, 0xf6, byte(((bank >> 2) & 3) * 5 | (old & 0xf0)));
  setMiscBit5(machine, bank & 2);
}

void cirrusBank(VideoCardState& state, int bank) {
  writeIndexed(*state.machine, kGraphics, 0x09, byte(bank * 16));
}

void compaqBank(VideoCardState& state, int bank) {
  writeIndexed(*state.machine, kGraphics, 0x0f, 0x05);
  writeIndexed(*state.machine, kGraphics, 0x45, byte(bank * 16));
}

void vesaBank(VideoCardState& state, int bank) {
  // A VESA card may read through one window and write through the other, so both are moved.
  // Positions count in granules: with 4 KB granules the factor is 16 and bank 5 is position 80.
  for (std::uint16_t window : {0, 1}) {
    platform::BiosRegisters registers;
    registers.ax = 0x4f05;
    registers.bx = window;
    registers.dx = static_cast<std::uint16_t>(bank * state.vesaBankFactor);
    platform::videoBios(*state.machine, registers);
  }
}

void s3Bank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  // 38h and 39h open the extended registers, so they are written before the bank in 35h.
  writeIndexed(machine, kCrt, 0x38, 0x48);
  writeIndexed(machine, kCrt, 0x39, 0xa0);
  writeIndexed(machine, kCrt, 0x35, byte(bank));
}

void speedstarBank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  const std::uint8_t sequencer = readIndexed(machine, kSequencer, 0x11);
  writeIndexed(machine, kSequencer, 0x11, byte(sequencer & 0x7f));
  const std::uint8_t graphics = readIndexed(machine, kGraphics, 0x0b);
  writeIndexed(machine, kGraphics, 0x0b, byte(graphics & ~0x08));
  writeIndexed(machine, kGraphics, 0x09, byte(bank * 16));
}

void realtekBank(VideoCardState& state, int bank) {
  VideoMachine& machine = *state.machine;
  writeIndexed(machine, kGraphics, 0x0f, 0);
  writeIndexed(machine, kGraphics, 0x04, 0);
  writeIndexed(machine, kGraphics, 0x04, 0);
  outByte(machine, 0x3d6, byte(bank));
  outByte(machine, 0x3d7, byte(bank));
}

// Indexed by card number, so the order must follow the card constants; plain VGA comes last,
// without a routine.
constexpr std::array<BankRoutine, kCardCount> kBankRoutines = {
    aheadABank, aheadBBank,   atiBank,     chipsBank,     everexBank,  oakBank,    genoaBank,
    ncrBank,    paradiseBank, tridentBank, tsengBank,     et4000Bank,  video7Bank, cirrusBank,
    compaqBank, vesaBank,     s3Bank,      speedstarBank, realtekBank, nullptr};

}  // namespace

VideoCardState makeVideoCardState(platform::VideoMachine& machine) {
  VideoCardState state;
  state.machine = &machine;
  return state;
}

BankRoutine bankRoutineFor(int card) {
  if (card < 0 || card >= kCardCount) return nullptr;
  return kBankRoutines[static_cast<std::size_t>(card)];
}

void selectCard(VideoCardState& state, int card) {
  state.card = static_cast<std::int16_t>(card);
  state.bankRoutine = bankRoutineFor(card);
  // -1 equals no real bank, so the next setBank writes the registers even for bank 0.
  state.currentBank = -1;
  VideoMachine& machine = *state.machine;
  if (card == kCardAti) {
    // The port is stored low byte first: CEh at 10h and 01h at 11h give 1CEh.
    const std::uint16_t port =
        static_cast<std::uint16_t>(platform::readMemory(machine, 0xc000, 0x10) |
                                   platform::readMemory(machine, 0xc000, 0x11) << 8);
    state.atiExtendedPort = port;
  }
  // Done here because cirrusBank itself writes only the bank register.
  if (card == kCardCirrusLogic) writeIndexed(machine, kSequencer, 0x06, 0x12);
}

void setBank(VideoCardState& state, int bank) {
  // This goes by the state alone: code that moves the window in another way must set currentBank
  // to -1, or the switch is skipped.
  if (bank == state.currentBank) return;
  if (state.bankRoutine) {
    // A routine selects an index and then writes its data, so a handler using the same ports in
    // between could send the data to the wrong register.
    platform::disableInterrupts(*state.machine);
    state.bankRoutine(state, bank);
    platform::enableInterrupts(*state.machine);
  }
  state.currentBank = bank;
}

}  // namespace videocard
