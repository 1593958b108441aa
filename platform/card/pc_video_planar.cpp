// The VGA read and write machinery of the 16-colour planar modes: latches, map mask, write
// modes 0 to 3 with rotation, logical function, set/reset and bit mask; read modes 0 and 1.
#include <cstdint>

#include "platform/card/pc_video_state.h"

namespace platform {

namespace {

std::uint8_t graphics(const VideoMachine& machine, std::uint8_t index) {
  return storedValue(machine, RegisterFile::Graphics, index);
}

// The planes lie interleaved, so plane 2 of address 5 is byte 5 * 4 + 2 = 22. An address past the
// end of a plane wraps round; the memory must hold at least four bytes, or the modulo divides by
// zero.
std::uint8_t& planeCell(VideoMachine& machine, int plane, std::uint32_t address) {
  return machine.memory[(address % planeSize(machine)) * 4 + static_cast<std::uint32_t>(plane)];
}

// A count of 0 shifts by 0 both ways and gives the value back. 0x81 rotated by 1 gives 0xc0.
std::uint8_t rotateRight(std::uint8_t value, int count) {
  count &= 7;
  return static_cast<std::uint8_t>((value >> count) | (value << ((8 - count) & 7)));
}

std::uint8_t combine(std::uint8_t value, std::uint8_t latch, int function) {
  switch (function) {
    case 1:
      return value & latch;
    case 2:
      return value | latch;
    case 3:
      return value ^ latch;
    default:
      return value;
  }
}

std::uint8_t allOrNothing(bool bit) { return bit ? 0xff : 0x00; }

}  // namespace

// Loads all four latches in either read mode, because the next writePlanar merges with them.
std::uint8_t readPlanar(VideoMachine& machine, std::uint32_t address) {
  for (int plane = 0; plane < 4; ++plane)
    machine.latches[plane] = planeCell(machine, plane, address);
  const std::uint8_t mode = graphics(machine, 5);
  if (!(mode & 0x08)) return machine.latches[graphics(machine, 4) & 3];
  // Read mode 1: a bit is set where every plane that counts matches the compare colour.
  const std::uint8_t compare = graphics(machine, 2);
  const std::uint8_t care = graphics(machine, 7);
  std::uint8_t result = 0xff;
  for (int plane = 0; plane < 4; ++plane) {
    if (!(care & (1 << plane))) continue;
    const std::uint8_t wanted = allOrNothing(compare & (1 << plane));
    // Xor leaves 0 where the latch bit equals the wanted one, so the inverse keeps just the
    // matching pixels. With no plane in `care`, the result stays 0xff.
    result &= static_cast<std::uint8_t>(~(machine.latches[plane] ^ wanted));
  }
  return result;
}

// Works on the latches of the last readPlanar, whatever address that read.
void writePlanar(VideoMachine& machine, std::uint32_t address, std::uint8_t value) {
  const std::uint8_t mapMask = storedValue(machine, RegisterFile::Sequencer, 2) & 0x0f;
  const int writeMode = graphics(machine, 5) & 3;
  const std::uint8_t rotation = graphics(machine, 3);
  const int function = (rotation >> 3) & 3;
  const std::uint8_t setReset = graphics(machine, 0);
  const std::uint8_t enableSetReset = graphics(machine, 1);
  std::uint8_t bitMask = graphics(machine, 8);
  const std::uint8_t rotated = rotateRight(value, rotation & 7);
  // In mode 3 the rotated byte narrows the bit mask, and the data comes from set/reset without its
  // enable register.
  if (writeMode == 3) bitMask &= rotated;
  for (int plane = 0; plane < 4; ++plane) {
    if (!(mapMask & (1 << plane))) continue;
    const std::uint8_t latch = machine.latches[plane];
    std::uint8_t data = 0;
    switch (writeMode) {
      case 0:
        data = (enableSetReset & (1 << plane)) ? allOrNothing(setReset & (1 << plane)) : rotated;
        break;
      case 1:
        // Mode 1 passes by function and bit mask, but the map mask still holds.
        planeCell(machine, plane, address) = latch;
        continue;
      case 2:
        data = allOrNothing(value & (1 << plane));
        break;
      default:
        data = allOrNothing(setReset & (1 << plane));
        break;
    }
    data = combine(data, latch, function);
    // Bits outside the mask come from the latch, not from memory: data 0xff, mask 0x0f and latch
    // 0x30 store 0x3f.
    planeCell(machine, plane, address) =
        static_cast<std::uint8_t>((data & bitMask) | (latch & ~bitMask));
  }
}

}  // namespace platform
