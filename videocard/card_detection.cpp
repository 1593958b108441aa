// The probe sequence that recognises the card: the VESA BIOS first, then (unless the video
// BIOS is ATI's) the vendor BIOS calls and the register tests of each chip, in a fixed order.
#include "videocard/card_detection.h"

#include <array>

#include "videocard/vga_ports.h"

namespace videocard {

namespace {

using platform::BiosRegisters;
using platform::inByte;
using platform::outByte;
using platform::readIndexed;
using platform::VideoMachine;
using platform::writeIndexed;

constexpr std::uint16_t kAtiMemoryPort = 0x1ce;

// Hands back the whole register record, because the probes look for their answers in ax, bx or cx.
BiosRegisters callBios(VideoMachine& machine, std::uint16_t ax, std::uint16_t bx = 0) {
  BiosRegisters registers;
  registers.ax = ax;
  registers.bx = bx;
  platform::videoBios(machine, registers);
  return registers;
}

std::uint8_t lowByte(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xff); }

// Writes the mask and 0, reading each back, then puts the old value back.
bool indexedBitsWritable(VideoMachine& machine, std::uint16_t port, std::uint8_t index,
                         std::uint8_t mask) {
  // Both patterns are needed: bits stuck at one pass the first and bits stuck at zero pass the
  // second. With mask 0Fh, a register that keeps only three bits reads back 07h and fails. The
  // whole register is overwritten meanwhile, so the old value goes back whatever the outcome.
  const std::uint8_t old = readIndexed(machine, port, index);
  writeIndexed(machine, port, index, mask);
  const std::uint8_t set = readIndexed(machine, port, index) & mask;
  writeIndexed(machine, port, index, 0);
  const std::uint8_t cleared = readIndexed(machine, port, index) & mask;
  writeIndexed(machine, port, index, old);
  return set == mask && cleared == 0;
}

// The same test for a port that is read and written directly, without an index.
bool portBitsWritable(VideoMachine& machine, std::uint16_t port, std::uint8_t mask) {
  const std::uint8_t old = inByte(machine, port);
  outByte(machine, port, mask);
  const std::uint8_t set = inByte(machine, port) & mask;
  outByte(machine, port, 0);
  const std::uint8_t cleared = inByte(machine, port) & mask;
  outByte(machine, port, old);
  return set == mask && cleared == 0;
}

// Adds to the result and clears nothing, so an Everex flag survives when a chip probe later adds
// its own card and memory size.
void found(CardDetection& result, int card, bool memory512 = false, bool memory1M = false) {
  result.found[static_cast<std::size_t>(card)] = true;
  result.memory512Kb = result.memory512Kb || memory512;
  result.memory1Mb = result.memory1Mb || memory1M;
}

bool probeVesa(VideoMachine& machine) {
  std::array<std::uint8_t, 256> block{};
  BiosRegisters registers;
  registers.ax = 0x4f00;
  platform::videoBios(machine, registers, block);
  // A BIOS that knows the function returns 4Fh in al. The block is there for the call to fill; its
  // contents are not used.
  return lowByte(registers.ax) == 0x4f;
}

bool romSaysAti(VideoMachine& machine) {
  return platform::readMemory(machine, 0xc000, 0x40) == '3' &&
         platform::readMemory(machine, 0xc000, 0x41) == '1';
}

void probeAti(VideoMachine& machine, CardDetection& result) {
  result.atiExtendedPort =
      static_cast<std::uint16_t>(platform::readMemory(machine, 0xc000, 0x10) |
                                 platform::readMemory(machine, 0xc000, 0x11) << 8);
  // Selecting the index and reading the data are separate steps, and an interrupt handler must not
  // select another index in between.
  platform::disableInterrupts(machine);
  // The memory register is read at 1CEh/1CFh whatever port the BIOS names for the banks.
  const std::uint8_t memory = readIndexed(machine, kAtiMemoryPort, 0xbb);
  platform::enableInterrupts(machine);
  found(result, kCardAti, memory & 0x20);
}

void probeEverex(VideoMachine& machine, CardDetection& result) {
  // Returns no verdict because it does not end the search: the chip on the board is still probed,
  // which also yields its memory size.
  if (lowByte(callBios(machine, 0x7000, 0).ax) == 0x70) found(result, kCardEverex);
}

bool probeCompaq(VideoMachine& machine, CardDetection& result) {
  const BiosRegisters answer = callBios(machine, 0xbf03, 0);
  // The call number must come back unchanged in ax, and bit 6 of cx must be set.
  if (answer.ax != 0xbf03 || !(answer.cx & 0x40)) return false;
  found(result, kCardCompaq, true);
  return true;
}

// Sequencer 05h acts as the lock of register 10h: the chip is recognised only if 10h refuses
// writes while 05h is 0 and takes them while it is 1. A chip where 10h behaves the same both times
// is turned down, after 05h has its old value back.
bool probeNcr(VideoMachine& machine, CardDetection& result) {
  if (!indexedBitsWritable(machine, kSequencer, 0x05, 0xff)) return false;
  const std::uint8_t old = readIndexed(machine, kSequencer, 0x05);
  writeIndexed(machine, kSequencer, 0x05, 0);
  const bool lockedWhenOff = !indexedBitsWritable(machine, kSequencer, 0x10, 0xff);
  writeIndexed(machine, kSequencer, 0x05, 1);
  const bool openWhenOn = indexedBitsWritable(machine, kSequencer, 0x10, 0xff);
  writeIndexed(machine, kSequencer, 0x05, old);
  if (!lockedWhenOff || !openWhenOn) return false;
  found(result, kCardNcr, true);
  return true;
}

bool probeTrident(VideoMachine& machine, CardDetection& result) {
  const std::uint8_t version = readIndexed(machine, kSequencer, 0x0b);
  if (version < 2 || version > 6) return false;
  // Version 2 is the first kind and counts as 512 KB unasked; for 3 to 6 the low two bits of CRT
  // 1Fh decide, and 0 there leaves the flag unset.
  result.tridentSecondKind = version >= 3;
  const bool memory512 = version < 3 || (readIndexed(machine, kCrt, 0x1f) & 0x03) != 0;
  found(result, kCardTrident, memory512);
  return true;
}

bool probeVideo7(VideoMachine& machine, CardDetection& result) {
  if (callBios(machine, 0x6f00, 0).bx != 0x5637) return false;
  const std::uint16_t memory = callBios(machine, 0x6f07, 0).ax;
  // The top bit of ax is masked off and the rest read as kilobytes: 0200h is 512 and sets the
  // first flag, 0400h is 1024 and sets both.
  found(result, kCardVideo7, ((memory >> 8) & 0x7f) >= 2, (memory & 0x7fff) >= 1024);
  return true;
}

bool probeGenoa(VideoMachine& machine, CardDetection& result) {
  // The sequencer register is touched only when the CRT register has passed.
  if (!indexedBitsWritable(machine, kCrt, 0x2e, 0x03) ||
      !indexedBitsWritable(machine, kSequencer, 0x06, 0x3f))
    return false;
  found(result, kCardGenoa, true);
  return true;
}

bool probeCirrus(VideoMachine& machine, CardDetection& result) {
  // CRT 0Ch is held at 0 while the identity is read and tried out, and gets its old value back
  // before the verdict.
  const std::uint8_t startHigh = readIndexed(machine, kCrt, 0x0c);
  writeIndexed(machine, kCrt, 0x0c, 0);
  const std::uint8_t identity = readIndexed(machine, kCrt, 0x1f);
  // The identity is itself the key to sequencer 06h, and its swapped nibbles are the value that
  // locks it. An identity of ECh must read back 0 after CEh is written and 1 after ECh.
  const std::uint8_t swapped = static_cast<std::uint8_t>(identity << 4 | identity >> 4);
  writeIndexed(machine, kSequencer, 0x06, swapped);
  const bool offWithSwapped = readIndexed(machine, kSequencer, 0x06) == 0;
  writeIndexed(machine, kSequencer, 0x06, identity);
  const bool onWithIdentity = readIndexed(machine, kSequencer, 0x06) == 1;
  writeIndexed(machine, kCrt, 0x0c, startHigh);
  if (!offWithSwapped || !onWithIdentity) return false;
  found(result, kCardCirrusLogic);
  return true;
}

// The Speedstar 24X answers as a Paradise does, but its banks move only once its extended
// sequencer register 11h lets them: it is told apart by that register, so that it is driven
// by its own bank routine and modes.
bool probeParadise(VideoMachine& machine, CardDetection& result) {
  if (readIndexed(machine, kGraphics, 0x09) != 0) return false;
  // Graphics 09h takes bank bits only after this write, so it must come before the test;
  // paradiseBank does the same.
  writeIndexed(machine, kGraphics, 0x0f, 0x05);
  if (!indexedBitsWritable(machine, kGraphics, 0x09, 0x7f)) return false;
  // Bits 7 and 6 give the memory: 80h means 512 KB, and C0h means 1 MB, which is reported for the
  // Speedstar only.
  const std::uint8_t memory = readIndexed(machine, kGraphics, 0x0b);
  if (indexedBitsWritable(machine, kSequencer, 0x11, 0x80))
    found(result, kCardSpeedstar24X, memory & 0x80, (memory & 0xc0) == 0xc0);
  else
    found(result, kCardParadise, memory & 0x80);
  return true;
}

bool probeChipsTechnologies(VideoMachine& machine, CardDetection& result) {
  const BiosRegisters answer = callBios(machine, 0x5f00, 0);
  if (lowByte(answer.ax) != 0x5f) return false;
  // From 256 up means that the high byte, bh, is not 0.
  found(result, kCardChipsTechnologies, answer.bx >= 256);
  return true;
}

bool probeTseng(VideoMachine& machine, CardDetection& result) {
  bool et4000 = false;
  bool segmentWritable = false;
  // The ET4000's register is tried first and the older chip's only when that fails. Either way the
  // bank port 3CDh must hold its bits too, 8 on the ET4000 and 6 on the older chip.
  if (indexedBitsWritable(machine, kCrt, 0x33, 0x0f)) {
    // Without this key the ET4000 would not let the bank port be written, and the test after it
    // would fail.
    outByte(machine, 0x3bf, 0x03);
    outByte(machine, 0x3d8, 0xa0);
    et4000 = true;
    segmentWritable = portBitsWritable(machine, 0x3cd, 0xff);
  } else if (indexedBitsWritable(machine, kCrt, 0x25, 0x1f)) {
    segmentWritable = portBitsWritable(machine, 0x3cd, 0x3f);
  } else {
    return false;
  }
  if (!segmentWritable) return false;
  if (et4000)
    found(result, kCardTsengEt4000, (readIndexed(machine, kCrt, 0x37) & 0x0a) == 0x0a);
  else
    found(result, kCardTsengLabs, true);
  return true;
}

bool probeAhead(VideoMachine& machine, CardDetection& result) {
  writeIndexed(machine, kGraphics, 0x0f, 0x20);
  // Bit 0 of the answer separates the two chips: 20h was written, the B reads back 21h and the A
  // 20h.
  const std::uint8_t answer = readIndexed(machine, kGraphics, 0x0f);
  if (answer == 0x21)
    found(result, kCardAheadB, true);
  else if (answer == 0x20)
    found(result, kCardAheadA, true);
  else
    return false;
  return true;
}

bool probeOak(VideoMachine& machine, CardDetection& result) {
  if (!indexedBitsWritable(machine, 0x3de, 0x11, 0xff)) return false;
  found(result, kCardOak, readIndexed(machine, 0x3de, 0x0d) & 0x80);
  return true;
}

// Memory codes 0 .. 3: 256 KB, 512 KB, 1 MB, 2 MB.
void foundWithMemoryCode(CardDetection& result, int card, int code) {
  // Codes 2 and 3 both set the two flags, so 2 MB is reported as 1 MB.
  found(result, card, code >= 1, code >= 2);
}

bool probeS3(VideoMachine& machine, CardDetection& result) {
  const std::uint8_t lock = readIndexed(machine, kCrt, 0x38);
  // The bank register 35h is locked until 38h holds this value. The old lock value is put back
  // before the verdict, so a chip that is not an S3 keeps its own.
  writeIndexed(machine, kCrt, 0x38, 0x48);
  const bool s3 = indexedBitsWritable(machine, kCrt, 0x35, 0x0f);
  // The code is in the top three bits: 40h gives 2, which is 1 MB.
  const int memoryCode = (readIndexed(machine, kCrt, 0x36) >> 5) & 0x07;
  writeIndexed(machine, kCrt, 0x38, lock);
  if (!s3) return false;
  foundWithMemoryCode(result, kCardS3, memoryCode);
  return true;
}

using Probe = bool (*)(VideoMachine& machine, CardDetection& result);

// After the Everex call, the first of these that answers ends the sequence.
constexpr Probe kChipProbes[] = {probeCompaq, probeNcr,    probeTrident,  probeVideo7,
                                 probeGenoa,  probeCirrus, probeParadise, probeChipsTechnologies,
                                 probeTseng,  probeAhead,  probeOak,      probeS3};

// A later flag replaces an earlier one. S3 comes first: it is taken only when the probe that
// answered sets none of the other flags (an Everex BIOS on it keeps the Everex card).
constexpr int kCardPrecedence[] = {
    kCardS3,         kCardAheadA,      kCardAheadB,    kCardAti,         kCardChipsTechnologies,
    kCardEverex,     kCardOak,         kCardGenoa,     kCardNcr,         kCardParadise,
    kCardSpeedstar24X,
    kCardTrident,    kCardTsengLabs,   kCardTsengEt4000, kCardVideo7,    kCardCirrusLogic,
    kCardCompaq,     kCardVesa};

}  // namespace

// Collects flags from the probes first and chooses the card afterwards; when nothing answers, the
// card keeps the initial value of the result.
CardDetection detectCard(VideoMachine& machine) {
  CardDetection result;
  if (probeVesa(machine)) {
    found(result, kCardVesa, true);
  } else if (romSaysAti(machine)) {
    // On an ATI card the chip probes are left out, so their trial writes never reach its
    // registers.
    probeAti(machine, result);
  } else {
    probeEverex(machine, result);
    for (Probe probe : kChipProbes)
      if (probe(machine, result)) break;
  }
  // The loop runs to the end on purpose, as the last match wins: Everex with Trident gives
  // Trident, Everex with S3 stays Everex.
  for (int card : kCardPrecedence)
    if (result.found[static_cast<std::size_t>(card)]) result.card = static_cast<std::int16_t>(card);
  return result;
}

}  // namespace videocard
