// The simulated card: its setting, its creation, the real-mode memory it answers (A000h
// window, B800h text, C000h ROM) and what tests read back.
#include "platform/card/pc_video.h"

#include <array>
#include <cstring>

#include "platform/process.h"
#include "platform/card/pc_video_state.h"

namespace platform {

namespace {

constexpr std::uint16_t kWindowSegment = 0xa000;
constexpr std::uint16_t kTextSegment = 0xb800;
constexpr std::uint16_t kRomSegment = 0xc000;
constexpr std::uint32_t kWindowSize = 0x10000;

// A name's position is the numeric value of its VideoChip, as the parser casts the index, so the
// order must follow the enum.
constexpr std::array<const char*, kVideoChipCount> kChipSettingNames = {
    "vga",    "aheada", "aheadb",   "ati",     "chips",     "everex",  "oak",
    "genoa",  "ncr",    "paradise", "trident", "trident2",  "tseng",   "et4000",
    "video7", "cirrus", "compaq",   "s3",      "speedstar", "realtek", "vesa"};

// Accepts only these exact sizes and leaves memoryKb alone otherwise. All are powers of two, which
// memoryMask depends on.
bool parseMemory(const std::string& text, int& memoryKb) {
  for (int size : {256, 512, 1024, 2048, 4096}) {
    if (text == std::to_string(size)) {
      memoryKb = size;
      return true;
    }
  }
  return false;
}

// The bytes of real-mode memory inside a segment's 64 KB: the linear address from segment 0.
constexpr std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) {
  // B800h:0010h gives B8010h. Different pairs can name one byte: A001h:0000h and A000h:0010h are
  // both A0010h.
  return static_cast<std::uint32_t>(segment) * 16 + offset;
}

enum class Area { Window, Text, Rom, None };

// Sets inside, the distance from the area's start, only when an area matches. B0000h to B7FFFh
// lies between the window and the text area and belongs to none.
Area areaOf(std::uint32_t address, std::uint32_t& inside) {
  struct Range {
    std::uint32_t start, size;
    Area area;
  };
  constexpr Range kRanges[] = {{linear(kWindowSegment, 0), kWindowSize, Area::Window},
                               {linear(kTextSegment, 0), 0x8000, Area::Text},
                               {linear(kRomSegment, 0), 0x8000, Area::Rom}};
  for (const Range& range : kRanges) {
    if (address >= range.start && address < range.start + range.size) {
      inside = address - range.start;
      return range.area;
    }
  }
  return Area::None;
}

// Works as a wrap-around because the size is a power of two: 256 KB gives 3FFFFh, so address
// 40000h comes back to 0.
std::uint32_t memoryMask(const VideoMachine& machine) {
  return static_cast<std::uint32_t>(machine.memory.size() - 1);
}

// The false asks for the read bank's base; writeWindow passes true, as a card may have separate
// banks for reading and writing.
std::uint8_t readWindow(VideoMachine& machine, std::uint32_t offset) {
  const std::uint32_t address = windowBase(machine, false) + offset;
  if (planarAddressing(machine)) return readPlanar(machine, address);
  return machine.memory[address & memoryMask(machine)];
}

void writeWindow(VideoMachine& machine, std::uint32_t offset, std::uint8_t value) {
  const std::uint32_t address = windowBase(machine, true) + offset;
  if (planarAddressing(machine))
    writePlanar(machine, address, value);
  else
    machine.memory[address & memoryMask(machine)] = value;
  machine.changed = true;
}

}  // namespace

// Reads a chip name, then optional fields separated by colons, as in "et4000:1024:vesa". The size
// is accepted only as the second field, so "et4000:vesa:1024" fails. An empty text or a closing
// colon yields an empty field and fails too. The caller's setting is changed only on success.
bool parseVideoCardSetting(const std::string& text, VideoCardSetting& setting) {
  VideoCardSetting parsed;
  std::size_t start = 0;
  int field = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(':', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (field == 0) {
      bool known = false;
      for (int chip = 0; chip < kVideoChipCount; ++chip) {
        if (part == kChipSettingNames[chip]) {
          parsed.chip = static_cast<VideoChip>(chip);
          known = true;
        }
      }
      if (!known) return false;
    } else if (part == "vesa") {
      parsed.vesaBios = true;
    } else if (part == "everex") {
      parsed.everexBios = true;
    } else if (field > 1 || !parseMemory(part, parsed.memoryKb)) {
      return false;
    }
    ++field;
    start = end + 1;
  }
  if (parsed.chip == VideoChip::VesaBios) parsed.vesaBios = true;
  setting = parsed;
  return true;
}

// Without the variable, or with a text that does not parse, the default with a VESA BIOS stands. A
// valid text replaces the whole setting, vesaBios included.
VideoCardSetting videoCardSettingFromEnvironment() {
  VideoCardSetting setting;
  setting.vesaBios = true;
  const char* text = environmentValue("KALEID_VIDEO_CARD");
  if (text) parseVideoCardSetting(text, setting);
  return setting;
}

const char* videoChipSettingName(VideoChip chip) {
  const int index = static_cast<int>(chip);
  return index >= 0 && index < kVideoChipCount ? kChipSettingNames[index] : "";
}

void VideoMachineDeleter::operator()(VideoMachine* machine) const {
  if (!machine) return;
  // This takes the machine by reference, so it must run before the delete.
  forgetPresentedVideo(*machine);
  delete machine;
}

// The steps build on each other: the memory size and the setting are settled first, then the
// chip's behaviour is chosen, and the ROM, the optional power-on step and text mode 3 follow on a
// machine that has both.
VideoMachineHandle createVideoMachine(const VideoCardSetting& setting) {
  VideoMachineHandle machine(new VideoMachine);
  machine->setting = setting;
  if (setting.chip == VideoChip::VesaBios) machine->setting.vesaBios = true;
  int memoryKb = 256;
  // A size outside the list, such as 768, leaves the 256 above in place and keeps the memory a
  // power of two.
  parseMemory(std::to_string(setting.memoryKb), memoryKb);
  machine->setting.memoryKb = memoryKb;
  machine->memory.assign(static_cast<std::size_t>(memoryKb) * 1024, 0);
  machine->chip = &chipBehaviour(machine->setting.chip);
  writeBiosRom(*machine);
  if (machine->chip->powerOn) machine->chip->powerOn(*machine);
  enterTextMode(*machine, 3, true);
  return machine;
}

const VideoCardSetting& videoCardSetting(const VideoMachine& machine) { return machine.setting; }

std::uint8_t readMemory(VideoMachine& machine, std::uint16_t segment, std::uint16_t offset) {
  std::uint32_t inside = 0;
  switch (areaOf(linear(segment, offset), inside)) {
    case Area::Window:
      return readWindow(machine, inside);
    case Area::Text:
      return machine.textMemory[inside];
    case Area::Rom:
      return machine.rom[inside];
    default:
      // An address outside the three areas reads as FFh.
      return 0xff;
  }
}

void writeMemory(VideoMachine& machine, std::uint16_t segment, std::uint16_t offset,
                 std::uint8_t value) {
  std::uint32_t inside = 0;
  switch (areaOf(linear(segment, offset), inside)) {
    case Area::Window:
      writeWindow(machine, inside, value);
      return;
    case Area::Text:
      machine.textMemory[inside] = value;
      machine.changed = true;
      return;
    // Writes to the ROM end here with those to unmapped addresses and are dropped.
    default:
      return;
  }
}

void writeMemoryBlock(VideoMachine& machine, std::uint16_t segment, std::uint16_t offset,
                      std::span<const std::uint8_t> bytes) {
  // The 16-bit offset goes from FFFFh back to 0 in the same segment, without a change of bank, so
  // a caller must split a block that crosses a bank boundary.
  for (std::uint8_t value : bytes) writeMemory(machine, segment, offset++, value);
  // Lines drawn show in the window as they come (at most every 40 ms).
  if (!machine.memoryOnly) presentVideo(machine);
}

VideoModeState videoModeState(const VideoMachine& machine) { return machine.mode; }

// A view of the machine's own memory, not a copy: it is valid only as long as the machine.
std::span<const std::uint8_t> videoMemory(const VideoMachine& machine) { return machine.memory; }

// The four planes are interleaved: the byte of plane p at address a is at a * 4 + p, so address 10
// of plane 2 is byte 42. Addresses past the plane's end wrap.
std::uint8_t planeByte(const VideoMachine& machine, int plane, std::uint32_t address) {
  return machine.memory[(address % planeSize(machine)) * 4 + static_cast<std::uint32_t>(plane & 3)];
}

int windowReadBank(const VideoMachine& machine) {
  return static_cast<int>(windowBase(machine, false) / kWindowSize);
}

int windowWriteBank(const VideoMachine& machine) {
  return static_cast<int>(windowBase(machine, true) / kWindowSize);
}

// Reads display memory directly, without the window or its banks. A text mode or a point off the
// screen gives 0, which cannot be told from a pixel of value 0.
std::uint32_t readPixel(const VideoMachine& machine, int x, int y) {
  const VideoModeState& mode = machine.mode;
  if (mode.text || x < 0 || y < 0 || x >= mode.width || y >= mode.height) return 0;
  const std::uint32_t line =
      static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(mode.bytesPerLine);
  const std::uint32_t mask = memoryMask(machine);
  if (mode.bitsPerPixel == 4) {
    const std::uint32_t address = line + static_cast<std::uint32_t>(x) / 8;
    // The leftmost pixel is the highest bit: x = 10 is bit 5 of the line's second byte. Each plane
    // then gives one bit of the colour.
    const int bit = 7 - x % 8;
    std::uint32_t colour = 0;
    for (int plane = 0; plane < 4; ++plane)
      colour |= static_cast<std::uint32_t>((planeByte(machine, plane, address) >> bit) & 1)
                << plane;
    return colour;
  }
  // Rounds up to whole bytes, so 15 bits per pixel take 2. The lowest byte comes first in memory.
  const int bytes = (mode.bitsPerPixel + 7) / 8;
  const std::uint32_t address = line + static_cast<std::uint32_t>(x * bytes);
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<std::uint32_t>(machine.memory[(address + i) & mask]) << (8 * i);
  return value;
}

// The counterpart of readPixel, with the same layout and limits; it too goes past the window, and
// a point off the screen is ignored.
void storePixel(VideoMachine& machine, int x, int y, std::uint32_t value) {
  const VideoModeState& mode = machine.mode;
  if (mode.text || x < 0 || y < 0 || x >= mode.width || y >= mode.height) return;
  const std::uint32_t line =
      static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(mode.bytesPerLine);
  const std::uint32_t mask = memoryMask(machine);
  machine.changed = true;
  if (mode.bitsPerPixel == 4) {
    const std::uint32_t address = (line + static_cast<std::uint32_t>(x) / 8) % planeSize(machine);
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    for (int plane = 0; plane < 4; ++plane) {
      std::uint8_t& cell = machine.memory[address * 4 + static_cast<std::uint32_t>(plane)];
      // Sets or clears this pixel's bit alone, since the other seven bits belong to its
      // neighbours.
      cell = static_cast<std::uint8_t>((value >> plane) & 1 ? cell | bit : cell & ~bit);
    }
    return;
  }
  const int bytes = (mode.bitsPerPixel + 7) / 8;
  const std::uint32_t address = line + static_cast<std::uint32_t>(x * bytes);
  for (int i = 0; i < bytes; ++i)
    machine.memory[(address + i) & mask] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The mask keeps the index within 256 entries: 256 reads entry 0.
DacColour dacEntry(const VideoMachine& machine, int index) { return machine.dac[index & 0xff]; }

std::uint8_t paletteRegister(const VideoMachine& machine, int index) {
  return machine.attribute[index & 0x0f];
}

bool screenEnabled(const VideoMachine& machine) {
  // Bit 5 of the sequencer's clocking mode register turns the display off, hence the negation.
  return !(storedValue(machine, RegisterFile::Sequencer, 1) & 0x20);
}

VideoTextCell textCell(const VideoMachine& machine, int column, int row) {
  if (column < 0 || row < 0 || column >= machine.mode.columns || row >= machine.mode.rows)
    return VideoTextCell{};
  // A cell is two bytes, character then attribute: with 80 columns, column 5 of row 2 starts at
  // byte (2 * 80 + 5) * 2 = 330.
  const std::size_t at = static_cast<std::size_t>((row * machine.mode.columns + column) * 2);
  return VideoTextCell{machine.textMemory[at], machine.textMemory[at + 1]};
}

void putTextCell(VideoMachine& machine, int column, int row, VideoTextCell cell) {
  if (column < 0 || row < 0 || column >= machine.mode.columns || row >= machine.mode.rows) return;
  const std::size_t at = static_cast<std::size_t>((row * machine.mode.columns + column) * 2);
  machine.textMemory[at] = cell.character;
  machine.textMemory[at + 1] = cell.attribute;
  machine.changed = true;
}

int textCursorColumn(const VideoMachine& machine) { return machine.cursorColumn; }
int textCursorRow(const VideoMachine& machine) { return machine.cursorRow; }

// While memoryOnly is set, writeMemoryBlock does not present the picture. Clearing it draws
// nothing by itself; the next block written does.
void keepVideoInMemory(VideoMachine& machine, bool memoryOnly) {
  machine.memoryOnly = memoryOnly;
  if (memoryOnly) forgetPresentedVideo(machine);
}

}  // namespace platform
