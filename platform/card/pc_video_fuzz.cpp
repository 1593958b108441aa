// The card's setting text, then a run of port, memory and BIOS operations against the card it
// names: nothing a program does to the simulated card may reach outside its memories.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/card/pc_video.h"

namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool more() const { return at < size; }
  std::uint8_t byte() { return at < size ? data[at++] : 0; }
  std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
};

void runOperation(platform::VideoMachine& machine, Reader& input) {
  switch (input.byte() % 6) {
    case 0:
      platform::outByte(machine, input.word(), input.byte());
      break;
    case 1:
      platform::inByte(machine, input.word());
      break;
    case 2:
      platform::writeMemory(machine, input.word(), input.word(), input.byte());
      break;
    case 3:
      platform::readMemory(machine, input.word(), input.word());
      break;
    case 4: {
      platform::BiosRegisters registers;
      registers.ax = input.word();
      registers.bx = input.word();
      registers.cx = input.word();
      registers.dx = input.word();
      std::array<std::uint8_t, 256> block{};
      platform::videoBios(machine, registers, block);
      break;
    }
    default:
      platform::readPixel(machine, input.word() % 2048, input.word() % 2048);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader input{data, size};
  std::string settingText;
  while (input.more()) {
    const char c = static_cast<char>(input.byte());
    if (c == '\n') break;
    settingText += c;
  }
  platform::VideoCardSetting setting;
  platform::parseVideoCardSetting(settingText, setting);
  platform::VideoMachineHandle machine = platform::createVideoMachine(setting);
  platform::keepVideoInMemory(*machine);
  for (int operations = 0; input.more() && operations < 4096; ++operations)
    runOperation(*machine, input);
  return 0;
}
