// Reading the VESA BIOS's controller and mode information blocks.
#include "videocard/vesa_bios.h"

#include <array>

#include "codecs/byte_order.h"

namespace videocard {
using namespace codecs;

namespace {

constexpr std::uint16_t kVesaOk = 0x004f;
constexpr int kBlockSize = 256;
constexpr int kMostModes = 256;  // a list without its end mark stops here

// Words in the block are stored low byte first. The bytes at and at + 1 must both lie inside the
// block, so at is 254 at most.
std::uint16_t wordAt(const std::array<std::uint8_t, kBlockSize>& block, int at) {
  return codecs::littleEndian16(block.data() + at);
}

}  // namespace

bool readVesaControllerInfo(platform::VideoMachine& machine, VesaControllerInfo& info) {
  std::array<std::uint8_t, kBlockSize> block{};
  platform::BiosRegisters registers;
  registers.ax = 0x4f00;
  platform::videoBios(machine, registers, block);
  // AL holds 4Fh when the function exists and AH holds 0 on success, so one comparison covers
  // both. Returning here leaves info as the caller passed it.
  if (registers.ax != kVesaOk) return false;
  info.version = wordAt(block, 4);
  // A count of 16 units gives 1024 KB.
  info.memoryKb = wordAt(block, 18) * 64;
  info.modes.clear();
  // The block holds only a real-mode far pointer to the mode list, offset before segment, so the
  // list itself is read from the machine's memory.
  std::uint16_t offset = wordAt(block, 14);
  const std::uint16_t segment = wordAt(block, 16);
  // The offset wraps within its segment as a 16-bit register would: FFFEh + 2 gives 0.
  for (int i = 0; i < kMostModes; ++i, offset = static_cast<std::uint16_t>(offset + 2)) {
    // Low byte first: 05h then 01h make 0105h.
    const std::uint16_t mode = static_cast<std::uint16_t>(
        platform::readMemory(machine, segment, offset) |
        platform::readMemory(machine, segment, static_cast<std::uint16_t>(offset + 1)) << 8);
    if (mode == 0xffff) break;
    info.modes.push_back(mode);
  }
  return true;
}

bool readVesaModeInfo(platform::VideoMachine& machine, std::uint16_t mode, VesaModeInfo& info) {
  std::array<std::uint8_t, kBlockSize> block{};
  platform::BiosRegisters registers;
  registers.ax = 0x4f01;
  registers.cx = mode;
  platform::videoBios(machine, registers, block);
  // A mode that the card knows but cannot show may still succeed here, so callers also have to
  // test bit 0 of attributes.
  if (registers.ax != kVesaOk) return false;
  info.attributes = wordAt(block, 0x00);
  info.granularityKb = wordAt(block, 0x04);
  info.windowKb = wordAt(block, 0x06);
  info.bytesPerScanLine = wordAt(block, 0x10);
  info.width = wordAt(block, 0x12);
  info.height = wordAt(block, 0x14);
  info.bitsPerPixel = block[0x19];
  return true;
}

}  // namespace videocard
