// The card's I/O ports: the VGA registers every card has, the chip's own registers and ports
// through its behaviour table, and the colour registers (DAC).
#include <cstdint>

#include "platform/card/pc_video_state.h"

namespace platform {

namespace {

// The indexed registers of a plain VGA, per file (the rest belongs to the chip or is absent).
int standardRegisterCount(RegisterFile file) {
  switch (file) {
    case RegisterFile::Sequencer:
      return 5;
    case RegisterFile::Graphics:
      return 9;
    case RegisterFile::Crt:
      return 0x19;
    default:
      return 0;
  }
}

// What a read gives when neither the card nor the chip answers, like a bus that nothing drives.
constexpr std::uint8_t kAbsent = 0xff;

struct IndexPort {
  std::uint16_t port;
  RegisterFile file;
};
// Each entry names the index port; the data port is the one after it, so 0x3c4 goes with 0x3c5.
constexpr IndexPort kIndexPorts[] = {
    {0x3c4, RegisterFile::Sequencer}, {0x3ce, RegisterFile::Graphics},
    {0x3d4, RegisterFile::Crt},       {0x3d6, RegisterFile::Port3D6},
    {0x3de, RegisterFile::Port3DE},   {0x1ce, RegisterFile::Port1CE},
};

// The register file whose index (`isData` false) or data port this is.
bool indexedFile(std::uint16_t port, RegisterFile& file, bool& isData) {
  for (const IndexPort& entry : kIndexPorts) {
    if (port == entry.port || port == entry.port + 1) {
      file = entry.file;
      isData = port == entry.port + 1;
      return true;
    }
  }
  return false;
}

// Files that exist only on the chips that have them: their index port is absent elsewhere.
bool fileIsStandard(RegisterFile file) {
  return file == RegisterFile::Sequencer || file == RegisterFile::Graphics ||
         file == RegisterFile::Crt;
}

// A file beyond the three VGA ones exists as soon as the chip's table has one register in it.
// Callers use this to choose between indexed access and the chip's plain port hooks.
bool fileExists(const VideoMachine& machine, RegisterFile file) {
  if (fileIsStandard(file)) return true;
  const ChipBehaviour& chip = *machine.chip;
  for (const ChipBehaviour::Extension& extension : chip.extensions)
    if (extension.file == file) return true;
  return false;
}

// Gathers red, green and blue in `dacPending` and stores the entry only with the third byte, so an
// unfinished triple never shows. Components keep 6 bits, 0xff becoming 63. The 8-bit write index
// then moves on by itself, from 255 back to 0.
void writeDacData(VideoMachine& machine, std::uint8_t value) {
  machine.dacPending[machine.dacWritePhase++] = value & 0x3f;
  if (machine.dacWritePhase < 3) return;
  machine.dacWritePhase = 0;
  machine.dac[machine.dacWriteIndex++] =
      DacColour{machine.dacPending[0], machine.dacPending[1], machine.dacPending[2]};
  machine.changed = true;
}

// Gives one component per call and moves to the next entry after blue. Index and phase are
// separate from the write side, so reading does not disturb a triple that is half written.
std::uint8_t readDacData(VideoMachine& machine) {
  const DacColour& entry = machine.dac[machine.dacReadIndex];
  const std::uint8_t components[3] = {entry.red, entry.green, entry.blue};
  const std::uint8_t value = components[machine.dacReadPhase++];
  if (machine.dacReadPhase == 3) {
    machine.dacReadPhase = 0;
    ++machine.dacReadIndex;
  }
  return value;
}

// One port takes index and data in turn, and the flip-flop tells which is due. It toggles even
// when the data is dropped because the register number is 0x15 or more, which keeps later pairs in
// step. The index keeps 6 bits, but only the low 5 choose the register.
void writeAttribute(VideoMachine& machine, std::uint8_t value) {
  if (machine.attributeExpectsIndex) {
    machine.attributeIndex = value & 0x3f;
  } else if ((machine.attributeIndex & 0x1f) < machine.attribute.size()) {
    machine.attribute[machine.attributeIndex & 0x1f] = value;
    machine.changed = true;
  }
  machine.attributeExpectsIndex = !machine.attributeExpectsIndex;
}

// Writes that move the window are bank register writes: they should come with interrupts off.
template <typename Write>
void watchBankWrite(VideoMachine& machine, Write write) {
  // Compares the window start before and after the write instead of knowing each chip's bank
  // registers. Writing the same bank again therefore does not count, and a write that moves both
  // windows counts once.
  const std::uint32_t readBefore = windowBase(machine, false);
  const std::uint32_t writeBefore = windowBase(machine, true);
  write();
  const bool moved =
      windowBase(machine, false) != readBefore || windowBase(machine, true) != writeBefore;
  if (moved && machine.interruptsEnabled) ++machine.bankWritesWithInterruptsEnabled;
}

void writePort(VideoMachine& machine, std::uint16_t port, std::uint8_t value) {
  RegisterFile file;
  bool isData = false;
  if (indexedFile(port, file, isData)) {
    // Without the file, its index and data ports are ordinary ports that the chip may use for
    // itself, such as 3D6h and 3D7h as two bank registers.
    if (!fileExists(machine, file)) {
      if (machine.chip->writePort) machine.chip->writePort(machine, port, value);
      return;
    }
    IndexedRegisters& registers = registerFile(machine, file);
    if (isData)
      writeRegister(machine, file, registers.index, value);
    else
      registers.index = value;
    return;
  }
  switch (port) {
    case 0x3c2:
      machine.miscOutput = value;
      return;
    case 0x3c0:
      writeAttribute(machine, value);
      return;
    case 0x3c6:
      machine.pelMask = value;
      return;
    case 0x3c7:
      machine.dacReadIndex = value;
      // Choosing an entry also restarts at red, so a triple abandoned earlier cannot shift the
      // components of the next one.
      machine.dacReadPhase = 0;
      return;
    case 0x3c8:
      machine.dacWriteIndex = value;
      machine.dacWritePhase = 0;
      return;
    case 0x3c9:
      writeDacData(machine, value);
      return;
    default:
      break;
  }
  // The chip sees a plain port only after the VGA ones above have been ruled out; inByte asks the
  // chip first.
  if (machine.chip->writePort) machine.chip->writePort(machine, port, value);
}

}  // namespace

IndexedRegisters& registerFile(VideoMachine& machine, RegisterFile file) {
  return machine.files[static_cast<int>(file)];
}

std::uint8_t& registerValue(VideoMachine& machine, RegisterFile file, std::uint8_t index) {
  return registerFile(machine, file).values[index];
}

std::uint8_t storedValue(const VideoMachine& machine, RegisterFile file, std::uint8_t index) {
  return machine.files[static_cast<int>(file)].values[index];
}

// The chip's hook comes first and may answer even for a standard register. Otherwise the stored
// byte is returned if the register exists, and FFh if not.
std::uint8_t readRegister(VideoMachine& machine, RegisterFile file, std::uint8_t index) {
  std::uint8_t value = 0;
  if (machine.chip->readHook && machine.chip->readHook(machine, file, index, value)) return value;
  std::uint8_t writable = 0;
  if (index < standardRegisterCount(file) || chipHasExtension(*machine.chip, file, index, writable))
    return registerValue(machine, file, index);
  return kAbsent;
}

void writeRegister(VideoMachine& machine, RegisterFile file, std::uint8_t index,
                   std::uint8_t value) {
  // Set before the hook runs, so that a write the hook takes also causes a redraw.
  machine.changed = true;
  if (machine.chip->writeHook && machine.chip->writeHook(machine, file, index, value)) return;
  std::uint8_t& stored = registerValue(machine, file, index);
  std::uint8_t writable = 0;
  if (index < standardRegisterCount(file))
    stored = value;
  else if (chipHasExtension(*machine.chip, file, index, writable))
    stored = static_cast<std::uint8_t>((stored & ~writable) | (value & writable));
}

std::uint32_t planeSize(const VideoMachine& machine) {
  return static_cast<std::uint32_t>(machine.memory.size() / 4);
}

bool planarAddressing(const VideoMachine& machine) {
  return machine.mode.text || machine.mode.bitsPerPixel == 4;
}

// While the VESA windows are in use they decide alone, and the chip's bank registers are not
// asked. Position 3 with a granularity of 64 KB gives 3 * 65536 = 196608. A chip without bank
// registers has its window at 0.
std::uint32_t windowBase(const VideoMachine& machine, bool forWrite) {
  if (machine.vesa.inUse) {
    const std::uint32_t granule = static_cast<std::uint32_t>(vesaGranularityKb(machine)) * 1024;
    return machine.vesa.position[forWrite ? 0 : 1] * granule;
  }
  return machine.chip->bankBase ? machine.chip->bankBase(machine, forWrite) : 0;
}

// Byte, word and indexed writes all come through here, so the count of bank writes misses none of
// them.
void outByte(VideoMachine& machine, std::uint16_t port, std::uint8_t value) {
  watchBankWrite(machine, [&] { writePort(machine, port, value); });
}

// The low byte goes out first: at an index port it selects the register that the high byte is then
// stored in. 0x3c08 to 0x3ce puts 0x3c in graphics register 8.
void outWord(VideoMachine& machine, std::uint16_t port, std::uint16_t value) {
  outByte(machine, port, static_cast<std::uint8_t>(value & 0xff));
  outByte(machine, static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint8_t inByte(VideoMachine& machine, std::uint16_t port) {
  RegisterFile file;
  bool isData = false;
  if (indexedFile(port, file, isData) && fileExists(machine, file)) {
    IndexedRegisters& registers = registerFile(machine, file);
    return isData ? readRegister(machine, file, registers.index) : registers.index;
  }
  std::uint8_t value = kAbsent;
  // The chip is asked before the standard ports, so it can answer one of those in their place.
  if (machine.chip->readPort && machine.chip->readPort(machine, port, value)) return value;
  switch (port) {
    case 0x3cc:
      return machine.miscOutput;
    case 0x3c1:
      return machine.attribute[machine.attributeIndex & 0x1f];
    case 0x3c6:
      return machine.pelMask;
    case 0x3c8:
      return machine.dacWriteIndex;
    case 0x3c9:
      return readDacData(machine);
    case 0x3da:
    case 0x3ba:
      // Reading the status resets the attribute flip-flop; retrace and display enable
      // toggle so that waiting loops end.
      machine.attributeExpectsIndex = true;
      // Flips bits 0 and 3 together. From the initial 0 the reads give 9, 0, 9, so a loop waiting
      // for either level ends by its second read.
      machine.statusToggle ^= 0x09;
      return machine.statusToggle;
    default:
      return kAbsent;
  }
}

void writeIndexed(VideoMachine& machine, std::uint16_t indexPort, std::uint8_t index,
                  std::uint8_t value) {
  outByte(machine, indexPort, index);
  outByte(machine, static_cast<std::uint16_t>(indexPort + 1), value);
}

// Leaves the register selected, so a later plain access to the data port reaches it too.
std::uint8_t readIndexed(VideoMachine& machine, std::uint16_t indexPort, std::uint8_t index) {
  outByte(machine, indexPort, index);
  return inByte(machine, static_cast<std::uint16_t>(indexPort + 1));
}

void disableInterrupts(VideoMachine& machine) { machine.interruptsEnabled = false; }
void enableInterrupts(VideoMachine& machine) { machine.interruptsEnabled = true; }
int bankWritesWithInterruptsEnabled(const VideoMachine& machine) {
  return machine.bankWritesWithInterruptsEnabled;
}

}  // namespace platform
