// The SVGA chips of the simulated card: the registers each one adds to the VGA, how they
// answer the probes, how its bank registers place the A000h window, and its vendor BIOS calls.
#include <cstdint>

#include "platform/card/pc_video_state.h"

namespace platform {

namespace {

using Extension = ChipBehaviour::Extension;
constexpr auto kSeq = RegisterFile::Sequencer;
constexpr auto kGc = RegisterFile::Graphics;
constexpr auto kCrt = RegisterFile::Crt;
constexpr std::uint32_t k4K = 4 * 1024, k16K = 16 * 1024, k64K = 64 * 1024;

std::uint8_t stored(const VideoMachine& machine, RegisterFile file, std::uint8_t index) {
  return storedValue(machine, file, index);
}

void store(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t value) {
  registerValue(machine, file, index) = value;
}

bool missBit5(const VideoMachine& machine) { return (machine.miscOutput >> 5) & 1; }

int memoryUnits256(const VideoMachine& machine) { return machine.setting.memoryKb / 256; }

// Memory codes 0 .. 3 for 256 KB, 512 KB, 1 MB, 2 MB.
std::uint8_t memoryCode(const VideoMachine& machine) {
  switch (machine.setting.memoryKb) {
    case 256:
      return 0;
    case 512:
      return 1;
    case 1024:
      return 2;
    default:
      return 3;
  }
}

bool atLeast512(const VideoMachine& machine) { return machine.setting.memoryKb >= 512; }

// ---- Ahead: graphics controller 0Fh enables the extensions (20h) and tells the kind ----

bool aheadRead(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t& value) {
  if (file != kGc || index != 0x0f) return false;
  const bool enabled = stored(machine, kGc, 0x0f) == 0x20;
  value = enabled ? (machine.setting.chip == VideoChip::AheadB ? 0x21 : 0x20) : 0x00;
  return true;
}

bool aheadEnabled(const VideoMachine& machine) { return stored(machine, kGc, 0x0f) == 0x20; }

bool aheadWrite(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t value) {
  if (file == kGc && index == 0x0f) {
    store(machine, kGc, 0x0f, value);
    return true;
  }
  // The bank register takes writes only while the extensions are enabled.
  return file == kGc && index == 0x0d && !aheadEnabled(machine);
}

std::uint32_t aheadABase(const VideoMachine& machine, bool) {
  if (!aheadEnabled(machine)) return 0;
  return (((stored(machine, kGc, 0) & 7u) << 1) | (missBit5(machine) ? 1u : 0u)) * k64K;
}

// A BIOS mode set locks the extensions again: a standard mode's Miscellaneous Output bit 5
// then moves no bank.
void aheadAReset(VideoMachine& machine) { store(machine, kGc, 0x0f, 0x00); }

std::uint32_t aheadBBase(const VideoMachine& machine, bool forWrite) {
  const std::uint8_t banks = stored(machine, kGc, 0x0d);
  return (forWrite ? banks & 0x0fu : banks >> 4) * k64K;
}

void aheadBReset(VideoMachine& machine) { store(machine, kGc, 0x0d, 0); }

constexpr Extension kAheadExtensions[] = {{kGc, 0x0d, 0xff}};

// ---- ATI: extended registers at the port its ROM names (1CEh) ----

void atiPowerOn(VideoMachine& machine) {
  machine.rom[0x40] = '3';
  machine.rom[0x41] = '1';
  machine.rom[0x10] = 0xce;
  machine.rom[0x11] = 0x01;
  store(machine, RegisterFile::Port1CE, 0xbb, atLeast512(machine) ? 0x20 : 0x00);
}

std::uint32_t atiBase(const VideoMachine& machine, bool) {
  return ((stored(machine, RegisterFile::Port1CE, 0xb2) >> 1) & 0x0fu) * k64K;
}

void atiReset(VideoMachine& machine) {
  std::uint8_t& banks = registerValue(machine, RegisterFile::Port1CE, 0xb2);
  banks &= 0xe1;
}

constexpr Extension kAtiExtensions[] = {{RegisterFile::Port1CE, 0xb2, 0xff},
                                        {RegisterFile::Port1CE, 0xbb, 0x00}};

// ---- Chips & Technologies: 46E8h setup mode, 103h enables the 3D6h registers ----

bool chipsEnabled(const VideoMachine& machine) { return machine.ports.optionSelect & 0x80; }

bool chipsRead(VideoMachine& machine, RegisterFile file, std::uint8_t, std::uint8_t& value) {
  if (file != RegisterFile::Port3D6 || chipsEnabled(machine)) return false;
  value = 0xff;
  return true;
}

bool chipsWrite(VideoMachine& machine, RegisterFile file, std::uint8_t, std::uint8_t) {
  return file == RegisterFile::Port3D6 && !chipsEnabled(machine);
}

bool chipsPortWrite(VideoMachine& machine, std::uint16_t port, std::uint8_t value) {
  if (port == 0x46e8) {
    machine.ports.setupControl = value;
    return true;
  }
  if (port == 0x103 && (machine.ports.setupControl & 0x10)) {
    machine.ports.optionSelect = value;
    return true;
  }
  return false;
}

bool chipsPortRead(VideoMachine& machine, std::uint16_t port, std::uint8_t& value) {
  if (port != 0x103 || !(machine.ports.setupControl & 0x10)) return false;
  value = machine.ports.optionSelect;
  return true;
}

std::uint32_t chipsBase(const VideoMachine& machine, bool) {
  return stored(machine, RegisterFile::Port3D6, 0x10) * k16K;
}

void chipsReset(VideoMachine& machine) { store(machine, RegisterFile::Port3D6, 0x10, 0); }

bool chipsBios(VideoMachine& machine, BiosRegisters& registers) {
  if (registers.ax != 0x5f00) return false;
  registers.ax = 0x5f5f;
  registers.bx = static_cast<std::uint16_t>(memoryCode(machine) << 8 | 0x05);
  return true;
}

constexpr Extension kChipsExtensions[] = {{RegisterFile::Port3D6, 0x10, 0xff}};

// ---- Everex: sequencer 08h bit 7, Miscellaneous Output bit 5 (inverted) and, for the
// banks past the fourth, sequencer 08h bit 6 ----

std::uint32_t everexBase(const VideoMachine& machine, bool) {
  const std::uint8_t sequencer = stored(machine, kSeq, 0x08);
  const std::uint32_t low = sequencer >> 7;
  const std::uint32_t middle = missBit5(machine) ? 0 : 1;
  const std::uint32_t high = (sequencer >> 6) & 1;
  return (high << 2 | middle << 1 | low) * k64K;
}

void everexReset(VideoMachine& machine) {
  registerValue(machine, kSeq, 0x08) &= 0x3f;
  machine.miscOutput |= 0x20;
}

bool everexBios(VideoMachine& machine, BiosRegisters& registers) {
  if (registers.ax == 0x7000 && registers.bx == 0) {
    registers.ax = 0x7070;
    registers.cx = static_cast<std::uint16_t>(memoryUnits256(machine) << 8);
    return true;
  }
  if (registers.ax == 0x0070) {
    const BiosMode* mode = findChipMode(machine.setting.chip, registers.bx & 0xff);
    if (mode) enterGraphicsMode(machine, mode->number, *mode, true);
    return true;
  }
  return false;
}

constexpr Extension kEverexExtensions[] = {{kSeq, 0x08, 0xff}};

// ---- Oak: 3DEh/3DFh, 11h the banks, 0Dh the memory ----

void oakPowerOn(VideoMachine& machine) {
  store(machine, RegisterFile::Port3DE, 0x0d, atLeast512(machine) ? 0x80 : 0x00);
}

std::uint32_t oakBase(const VideoMachine& machine, bool forWrite) {
  const std::uint8_t banks = stored(machine, RegisterFile::Port3DE, 0x11);
  return (forWrite ? banks & 0x0fu : banks >> 4) * k64K;
}

void oakReset(VideoMachine& machine) { store(machine, RegisterFile::Port3DE, 0x11, 0); }

constexpr Extension kOakExtensions[] = {{RegisterFile::Port3DE, 0x11, 0xff},
                                        {RegisterFile::Port3DE, 0x0d, 0x00}};

// ---- Genoa: sequencer 06h, write bank in bits 0-2, read bank in bits 3-5 ----

std::uint32_t genoaBase(const VideoMachine& machine, bool forWrite) {
  const std::uint8_t banks = stored(machine, kSeq, 0x06);
  return (forWrite ? banks & 7u : (banks >> 3) & 7u) * k64K;
}

void genoaReset(VideoMachine& machine) { store(machine, kSeq, 0x06, 0x40); }

constexpr Extension kGenoaExtensions[] = {{kSeq, 0x06, 0x7f}, {kCrt, 0x2e, 0x03}};

// ---- NCR: sequencer 05h enables 10h; 18h the bank in 16 KB steps ----

bool ncrWrite(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t) {
  return file == kSeq && index == 0x10 && !(stored(machine, kSeq, 0x05) & 1);
}

std::uint32_t ncrBase(const VideoMachine& machine, bool) {
  return stored(machine, kSeq, 0x18) * k16K;
}

void ncrPowerOn(VideoMachine& machine) { store(machine, kSeq, 0x05, 0x01); }
void ncrReset(VideoMachine& machine) { store(machine, kSeq, 0x18, 0); }

constexpr Extension kNcrExtensions[] = {
    {kSeq, 0x05, 0xff}, {kSeq, 0x10, 0xff}, {kSeq, 0x18, 0xff}, {kSeq, 0x19, 0xff}};

// ---- Paradise and Compaq: graphics controller 0Fh unlocks with 05h ----

bool lockedByGraphics0F(const VideoMachine& machine) {
  return (stored(machine, kGc, 0x0f) & 0x07) != 0x05;
}

bool paradiseRead(VideoMachine& machine, RegisterFile file, std::uint8_t index,
                  std::uint8_t& value) {
  if (file != kGc || index < 0x09 || index > 0x0e || !lockedByGraphics0F(machine)) return false;
  value = 0x00;
  return true;
}

bool paradiseWrite(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t) {
  return file == kGc && index >= 0x09 && index <= 0x0e && lockedByGraphics0F(machine);
}

std::uint8_t paradiseMemoryBits(const VideoMachine& machine) {
  return machine.setting.memoryKb >= 1024 ? 0xc0 : atLeast512(machine) ? 0x80 : 0x00;
}

void paradisePowerOn(VideoMachine& machine) {
  store(machine, kGc, 0x0b, paradiseMemoryBits(machine));
}

std::uint32_t graphics09Base(const VideoMachine& machine, bool) {
  return stored(machine, kGc, 0x09) * k4K;
}

void graphics09Reset(VideoMachine& machine) { store(machine, kGc, 0x09, 0); }

constexpr Extension kParadiseExtensions[] = {
    {kGc, 0x0f, 0xff}, {kGc, 0x09, 0xff}, {kGc, 0x0a, 0xff}, {kGc, 0x0b, 0x0f}};

bool compaqRead(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t& value) {
  if (file != kGc || index != 0x45 || !lockedByGraphics0F(machine)) return false;
  value = 0x00;
  return true;
}

bool compaqWrite(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t) {
  return file == kGc && index == 0x45 && lockedByGraphics0F(machine);
}

std::uint32_t compaqBase(const VideoMachine& machine, bool) {
  return stored(machine, kGc, 0x45) * k4K;
}

void compaqReset(VideoMachine& machine) { store(machine, kGc, 0x45, 0); }

bool compaqBios(VideoMachine&, BiosRegisters& registers) {
  if (registers.ax != 0xbf03) return false;
  registers.cx = static_cast<std::uint16_t>((registers.cx & 0xff00) | 0x40);
  return true;
}

constexpr Extension kCompaqExtensions[] = {{kGc, 0x0f, 0xff}, {kGc, 0x45, 0xff}};

// ---- Speedstar 24X: Paradise-like banks in graphics controller 09h, no lock; the extended
// sequencer (11h) and graphics controller 0Bh bit 3 must be cleared for one 64 KB window ----

std::uint32_t speedstarBase(const VideoMachine& machine, bool forWrite) {
  if ((stored(machine, kSeq, 0x11) & 0x80) || (stored(machine, kGc, 0x0b) & 0x08)) return 0;
  return graphics09Base(machine, forWrite);
}

void speedstarPowerOn(VideoMachine& machine) {
  store(machine, kGc, 0x0b, static_cast<std::uint8_t>(paradiseMemoryBits(machine) | 0x08));
  store(machine, kSeq, 0x11, 0x80);
}

constexpr Extension kSpeedstarExtensions[] = {
    {kGc, 0x09, 0xff}, {kGc, 0x0a, 0xff}, {kGc, 0x0b, 0x0f}, {kSeq, 0x11, 0xff}};

// ---- Trident: reading sequencer 0Bh gives the version and the new mode; in the new mode
// sequencer 0Eh holds the bank with bit 1 inverted ----

int tridentVersion(const VideoMachine& machine) {
  if (machine.setting.tridentVersion) return machine.setting.tridentVersion;
  return machine.setting.chip == VideoChip::Trident ? 2 : 4;
}

bool tridentRead(VideoMachine& machine, RegisterFile file, std::uint8_t index,
                 std::uint8_t& value) {
  if (file != kSeq) return false;
  if (index == 0x0b) {
    machine.ports.tridentNewMode = true;
    value = static_cast<std::uint8_t>(tridentVersion(machine));
    return true;
  }
  if (index == 0x0e && !machine.ports.tridentNewMode) {
    value = machine.ports.tridentOldControl;
    return true;
  }
  return false;
}

bool tridentWrite(VideoMachine& machine, RegisterFile file, std::uint8_t index,
                  std::uint8_t value) {
  if (file != kSeq) return false;
  if (index == 0x0b) {
    machine.ports.tridentNewMode = false;
    return true;
  }
  if (index == 0x0e && !machine.ports.tridentNewMode) {
    machine.ports.tridentOldControl = value;
    return true;
  }
  return false;
}

std::uint32_t tridentBase(const VideoMachine& machine, bool) {
  return ((stored(machine, kSeq, 0x0e) ^ 0x02) & 0x0fu) * k64K;
}

void tridentPowerOn(VideoMachine& machine) {
  store(machine, kSeq, 0x0e, 0x02);
  const std::uint8_t memoryBits = machine.setting.memoryKb >= 1024 ? 3
                                  : atLeast512(machine)            ? 1
                                                                   : 0;
  if (machine.setting.chip == VideoChip::TridentSecondKind) store(machine, kCrt, 0x1f, memoryBits);
}

void tridentReset(VideoMachine& machine) { store(machine, kSeq, 0x0e, 0x02); }

constexpr Extension kTridentExtensions[] = {{kSeq, 0x0e, 0xff}};
constexpr Extension kTridentSecondExtensions[] = {{kSeq, 0x0e, 0xff}, {kCrt, 0x1f, 0x00}};

// ---- Tseng Labs: segment select 3CDh; the ET-4000 wants its key (3BFh, 3D8h) first ----

bool tsengKeySent(const VideoMachine& machine) {
  return machine.ports.herculesConfig == 0x03 && machine.ports.modeControl == 0xa0;
}

bool tsengPortWrite(VideoMachine& machine, std::uint16_t port, std::uint8_t value) {
  const bool et4000 = machine.setting.chip == VideoChip::TsengEt4000;
  switch (port) {
    case 0x3bf:
      machine.ports.herculesConfig = value;
      return true;
    case 0x3d8:
      machine.ports.modeControl = value;
      return true;
    case 0x3cd:
      if (!et4000 || tsengKeySent(machine)) machine.ports.segmentSelect = value;
      return true;
    default:
      return false;
  }
}

bool tsengPortRead(VideoMachine& machine, std::uint16_t port, std::uint8_t& value) {
  if (port != 0x3cd) return false;
  value = machine.ports.segmentSelect;
  return true;
}

std::uint32_t tsengBase(const VideoMachine& machine, bool forWrite) {
  const std::uint8_t select = machine.ports.segmentSelect;
  return (forWrite ? select & 7u : (select >> 3) & 7u) * k64K;
}

std::uint32_t et4000Base(const VideoMachine& machine, bool forWrite) {
  const std::uint8_t select = machine.ports.segmentSelect;
  return (forWrite ? select & 0x0fu : select >> 4) * k64K;
}

void tsengReset(VideoMachine& machine) { machine.ports.segmentSelect = 0; }

void et4000PowerOn(VideoMachine& machine) {
  static constexpr std::uint8_t kMemoryBits[] = {0x08, 0x0a, 0x0b, 0x0f};
  store(machine, kCrt, 0x37, kMemoryBits[memoryCode(machine)]);
}

// The hi-colour and true-colour modes of the ET-4000 with its colour DAC: AX = 10F2h chooses
// the DAC mode (BL), then AX = 10F0h (BL = VGA mode number, or BL = FFh and BH the number for
// 24 bits), AX = 90F0h (16 bits) or AX = 10E0h (24 bits).
bool et4000Bios(VideoMachine& machine, BiosRegisters& registers) {
  const std::uint8_t low = registers.bx & 0xff, high = registers.bx >> 8;
  int bits = 0, number = 0, bytesPerLine = 0;
  switch (registers.ax) {
    case 0x10f2:
      machine.ports.tsengDacKind = low;
      registers.ax = 0x0010;
      return true;
    case 0x10f0:
      if (low == 0xff) {
        bits = 24;
        number = high;
      } else if (low == 0x3e) {
        bits = 24;
        number = 0x2e;
        bytesPerLine = 2048;
      } else {
        bits = machine.ports.tsengDacKind == 2 ? 16 : 15;
        number = low;
      }
      break;
    case 0x90f0:
      bits = 16;
      number = low;
      break;
    case 0x10e0:
      bits = 24;
      number = low;
      bytesPerLine = 2048;
      break;
    default:
      return false;
  }
  const BiosMode* base = findChipMode(machine.setting.chip, static_cast<std::uint16_t>(number));
  if (!base || base->bitsPerPixel != 8) return true;
  if (bits == 24 && bytesPerLine == 0)
    bytesPerLine = machine.ports.tsengDacKind == 3 ? 2048 : base->width * 3;
  if (bits != 24) bytesPerLine = base->width * 2;
  const BiosMode mode{base->number, base->width, base->height, static_cast<std::uint8_t>(bits),
                      static_cast<std::int16_t>(bytesPerLine)};
  enterGraphicsMode(machine, mode.number, mode, true);
  registers.ax = 0x0010;
  return true;
}

constexpr Extension kTsengExtensions[] = {{kCrt, 0x25, 0x1f}};
constexpr Extension kEt4000Extensions[] = {{kCrt, 0x33, 0x0f}, {kCrt, 0x37, 0x00}};

// ---- Video 7: sequencer 06h unlocks (EAh) the extensions at 80h and up ----

bool video7Read(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t& value) {
  if (file != kSeq) return false;
  if (index == 0x06) {
    value = machine.ports.unlocked ? 1 : 0;
    return true;
  }
  if (index >= 0x80 && !machine.ports.unlocked) {
    value = 0xff;
    return true;
  }
  return false;
}

bool video7Write(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t value) {
  if (file != kSeq) return false;
  if (index == 0x06) {
    machine.ports.unlocked = value == 0xea;
    return true;
  }
  return index >= 0x80 && !machine.ports.unlocked;
}

std::uint32_t video7Base(const VideoMachine& machine, bool forWrite) {
  const std::uint32_t low = stored(machine, kSeq, 0xf9) & 1u;
  const std::uint32_t middle = missBit5(machine) ? 1u : 0u;
  const std::uint8_t high = stored(machine, kSeq, 0xf6);
  const std::uint32_t top = forWrite ? high & 3u : (high >> 2) & 3u;
  return (top << 2 | middle << 1 | low) * k64K;
}

void video7Reset(VideoMachine& machine) {
  store(machine, kSeq, 0xf9, 0);
  registerValue(machine, kSeq, 0xf6) &= 0xf0;
  machine.miscOutput &= static_cast<std::uint8_t>(~0x20);
}

bool video7Bios(VideoMachine& machine, BiosRegisters& registers) {
  switch (registers.ax) {
    case 0x6f00:
      registers.bx = 0x5637;
      return true;
    case 0x6f07:
      registers.ax = static_cast<std::uint16_t>(memoryUnits256(machine) << 8 | 0x70);
      registers.bx = 0x0070;
      return true;
    case 0x6f05: {
      const BiosMode* mode = findChipMode(machine.setting.chip, registers.bx & 0xff);
      if (mode) enterGraphicsMode(machine, mode->number, *mode, true);
      return true;
    }
    default:
      return false;
  }
}

constexpr Extension kVideo7Extensions[] = {{kSeq, 0xf9, 0x01}, {kSeq, 0xf6, 0xff}};

// ---- Cirrus Logic: sequencer 06h enables the extensions when given the chip's identity
// (CRT controller 1Fh, read with 0Ch at 0) or 12h; graphics controller 09h the bank ----

constexpr std::uint8_t kCirrusIdentity = 0xec;

bool cirrusRead(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t& value) {
  if (file == kCrt && index == 0x1f) {
    value = kCirrusIdentity ^ stored(machine, kCrt, 0x0c);
    return true;
  }
  if (file == kSeq && index == 0x06) {
    value = machine.ports.unlocked ? 1 : 0;
    return true;
  }
  if (file == kGc && index == 0x09 && !machine.ports.unlocked) {
    value = 0xff;
    return true;
  }
  return false;
}

bool cirrusWrite(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t value) {
  if (file == kSeq && index == 0x06) {
    machine.ports.unlocked = value == kCirrusIdentity || value == 0x12;
    return true;
  }
  return (file == kGc && index == 0x09 && !machine.ports.unlocked) ||
         (file == kCrt && index == 0x1f);
}

constexpr Extension kCirrusExtensions[] = {{kGc, 0x09, 0xff}};

// ---- S3: CRT controller 38h = 48h unlocks; 35h the bank; 36h the memory ----

bool s3Locked(const VideoMachine& machine) { return stored(machine, kCrt, 0x38) != 0x48; }

bool s3Write(VideoMachine& machine, RegisterFile file, std::uint8_t index, std::uint8_t) {
  return file == kCrt && index == 0x35 && s3Locked(machine);
}

void s3PowerOn(VideoMachine& machine) {
  store(machine, kCrt, 0x36, static_cast<std::uint8_t>(memoryCode(machine) << 5));
}

std::uint32_t s3Base(const VideoMachine& machine, bool) {
  return (stored(machine, kCrt, 0x35) & 0x0fu) * k64K;
}

void s3Reset(VideoMachine& machine) { registerValue(machine, kCrt, 0x35) &= 0xf0; }

// The S3 BIOS sets its modes through function 4F02h.
bool s3Bios(VideoMachine& machine, BiosRegisters& registers) {
  if (registers.ax != 0x4f02) return false;
  const BiosMode* mode = findChipMode(VideoChip::S3, registers.bx & 0x7fff);
  if (!mode) {
    // Left to the VESA BIOS when there is one; otherwise the call fails.
    if (hasVesaBios(machine)) return false;
    registers.ax = 0x014f;
    return true;
  }
  enterGraphicsMode(machine, mode->number, *mode, !(registers.bx & 0x8000));
  registers.ax = 0x004f;
  return true;
}

constexpr Extension kS3Extensions[] = {
    {kCrt, 0x35, 0x0f}, {kCrt, 0x36, 0x00}, {kCrt, 0x38, 0xff}, {kCrt, 0x39, 0xff}};

// ---- RealTek 3106: bank ports 3D6h (write) and 3D7h (read); CRT controller 1Eh memory ----

bool realtekPortWrite(VideoMachine& machine, std::uint16_t port, std::uint8_t value) {
  if (port != 0x3d6 && port != 0x3d7) return false;
  machine.ports.realtekBanks[port - 0x3d6] = value & 0x0f;
  return true;
}

bool realtekPortRead(VideoMachine& machine, std::uint16_t port, std::uint8_t& value) {
  if (port != 0x3d6 && port != 0x3d7) return false;
  value = machine.ports.realtekBanks[port - 0x3d6];
  return true;
}

void realtekPowerOn(VideoMachine& machine) { store(machine, kCrt, 0x1e, memoryCode(machine)); }

std::uint32_t realtekBase(const VideoMachine& machine, bool forWrite) {
  return machine.ports.realtekBanks[forWrite ? 0 : 1] * k64K;
}

void realtekReset(VideoMachine& machine) {
  machine.ports.realtekBanks[0] = machine.ports.realtekBanks[1] = 0;
}

constexpr Extension kRealtekExtensions[] = {{kCrt, 0x1e, 0x00}};

// ---- The table ----

const ChipBehaviour kChips[] = {
    {.chip = VideoChip::Vga},
    {.chip = VideoChip::AheadA,
     .extensions = kAheadExtensions,
     .readHook = aheadRead,
     .writeHook = aheadWrite,
     .bankBase = aheadABase,
     .resetBanks = aheadAReset},
    {.chip = VideoChip::AheadB,
     .extensions = kAheadExtensions,
     .readHook = aheadRead,
     .writeHook = aheadWrite,
     .bankBase = aheadBBase,
     .resetBanks = aheadBReset},
    {.chip = VideoChip::Ati,
     .extensions = kAtiExtensions,
     .powerOn = atiPowerOn,
     .bankBase = atiBase,
     .resetBanks = atiReset},
    {.chip = VideoChip::ChipsTechnologies,
     .extensions = kChipsExtensions,
     .readHook = chipsRead,
     .writeHook = chipsWrite,
     .readPort = chipsPortRead,
     .writePort = chipsPortWrite,
     .bankBase = chipsBase,
     .resetBanks = chipsReset,
     .vendorBios = chipsBios},
    {.chip = VideoChip::Everex,
     .extensions = kEverexExtensions,
     .bankBase = everexBase,
     .resetBanks = everexReset,
     .vendorBios = everexBios},
    {.chip = VideoChip::Oak,
     .extensions = kOakExtensions,
     .powerOn = oakPowerOn,
     .bankBase = oakBase,
     .resetBanks = oakReset},
    {.chip = VideoChip::Genoa,
     .extensions = kGenoaExtensions,
     .powerOn = genoaReset,
     .bankBase = genoaBase,
     .resetBanks = genoaReset},
    {.chip = VideoChip::Ncr,
     .extensions = kNcrExtensions,
     .powerOn = ncrPowerOn,
     .writeHook = ncrWrite,
     .bankBase = ncrBase,
     .resetBanks = ncrReset},
    {.chip = VideoChip::Paradise,
     .extensions = kParadiseExtensions,
     .powerOn = paradisePowerOn,
     .readHook = paradiseRead,
     .writeHook = paradiseWrite,
     .bankBase = graphics09Base,
     .resetBanks = graphics09Reset},
    {.chip = VideoChip::Trident,
     .extensions = kTridentExtensions,
     .powerOn = tridentPowerOn,
     .readHook = tridentRead,
     .writeHook = tridentWrite,
     .bankBase = tridentBase,
     .resetBanks = tridentReset},
    {.chip = VideoChip::TridentSecondKind,
     .extensions = kTridentSecondExtensions,
     .powerOn = tridentPowerOn,
     .readHook = tridentRead,
     .writeHook = tridentWrite,
     .bankBase = tridentBase,
     .resetBanks = tridentReset},
    {.chip = VideoChip::Tseng,
     .extensions = kTsengExtensions,
     .readPort = tsengPortRead,
     .writePort = tsengPortWrite,
     .bankBase = tsengBase,
     .resetBanks = tsengReset},
    {.chip = VideoChip::TsengEt4000,
     .extensions = kEt4000Extensions,
     .powerOn = et4000PowerOn,
     .readPort = tsengPortRead,
     .writePort = tsengPortWrite,
     .bankBase = et4000Base,
     .resetBanks = tsengReset,
     .vendorBios = et4000Bios},
    {.chip = VideoChip::Video7,
     .extensions = kVideo7Extensions,
     .readHook = video7Read,
     .writeHook = video7Write,
     .bankBase = video7Base,
     .resetBanks = video7Reset,
     .vendorBios = video7Bios},
    {.chip = VideoChip::CirrusLogic,
     .extensions = kCirrusExtensions,
     .readHook = cirrusRead,
     .writeHook = cirrusWrite,
     .bankBase = graphics09Base,
     .resetBanks = graphics09Reset},
    {.chip = VideoChip::Compaq,
     .extensions = kCompaqExtensions,
     .readHook = compaqRead,
     .writeHook = compaqWrite,
     .bankBase = compaqBase,
     .resetBanks = compaqReset,
     .vendorBios = compaqBios},
    {.chip = VideoChip::S3,
     .extensions = kS3Extensions,
     .powerOn = s3PowerOn,
     .writeHook = s3Write,
     .bankBase = s3Base,
     .resetBanks = s3Reset,
     .vendorBios = s3Bios},
    {.chip = VideoChip::Speedstar24X,
     .extensions = kSpeedstarExtensions,
     .powerOn = speedstarPowerOn,
     .bankBase = speedstarBase,
     .resetBanks = graphics09Reset},
    {.chip = VideoChip::Realtek3106,
     .extensions = kRealtekExtensions,
     .powerOn = realtekPowerOn,
     .readPort = realtekPortRead,
     .writePort = realtekPortWrite,
     .bankBase = realtekBase,
     .resetBanks = realtekReset},
    {.chip = VideoChip::VesaBios},
};

static_assert(sizeof(kChips) / sizeof(kChips[0]) == kVideoChipCount, "one behaviour per chip");

}  // namespace

const ChipBehaviour& chipBehaviour(VideoChip chip) {
  for (const ChipBehaviour& behaviour : kChips)
    if (behaviour.chip == chip) return behaviour;
  return kChips[0];
}

bool chipHasExtension(const ChipBehaviour& chip, RegisterFile file, std::uint8_t index,
                      std::uint8_t& writable) {
  for (const Extension& extension : chip.extensions) {
    if (extension.file == file && extension.index == index) {
      writable = extension.writable;
      return true;
    }
  }
  return false;
}

}  // namespace platform
