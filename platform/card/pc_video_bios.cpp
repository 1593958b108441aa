// The card's video BIOS: int 10h with the standard services, the VESA calls when the card has
// them, and the chip's vendor calls; the mode set that puts the registers in order.
#include <algorithm>
#include <cstring>

#include "platform/glyphs.h"
#include "platform/card/pc_video_state.h"

namespace platform {

namespace {

// Carries out int 10h calls by changing the shared VideoMachine. Each call is offered in turn to
// the Everex identity check, the chip's vendor hook and the VESA service; the first to claim it
// ends the search, and what is left goes to the standard services. Standard and VESA mode sets
// meet in the same two routines, which replace the mode state, load the registers and then reset
// banks and colours. The ROM image built near the end holds the mode list and name that the VESA
// controller information points to, so both sides share the offsets below.
constexpr std::uint16_t kRomSegment = 0xc000;
constexpr std::uint16_t kVesaModeListOffset = 0x100;
constexpr std::uint16_t kOemNameOffset = 0x200;
// Bounds the mode list in ROM: 64 two-byte numbers and the FFFFh end mark fill 100h to 181h, clear
// of the name at 200h. More than 127 modes would run into the name.
constexpr int kVesaModeCapacity = 64;
// VESA answers in AX: 4Fh in AL says the call is supported, and AH is 0 for success or 1 for
// failure.
constexpr std::uint16_t kVesaOk = 0x004f;
constexpr std::uint16_t kVesaFailed = 0x014f;
constexpr int kTextColumns = 80;

constexpr std::uint8_t kDefaultPaletteRegisters[16] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3a, 0x3b, 0x3c, 0x3d, 0x3e, 0x3f};

std::uint8_t high(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
std::uint8_t low(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xff); }
std::uint16_t word(std::uint8_t highByte, std::uint8_t lowByte) {
  return static_cast<std::uint16_t>(highByte << 8 | lowByte);
}

// Stores the low byte first, as the real-mode programs read it. A word that does not fit whole is
// dropped, so a short or empty buffer loses fields instead of being overrun.
void putWord(std::span<std::uint8_t> buffer, std::size_t at, std::uint16_t value) {
  if (at + 1 >= buffer.size()) return;
  buffer[at] = low(value);
  buffer[at + 1] = high(value);
}

void putByte(std::span<std::uint8_t> buffer, std::size_t at, std::uint8_t value) {
  if (at < buffer.size()) buffer[at] = value;
}

// The EGA colours of the first 64 colour registers, in 6-bit units.
DacColour egaColour(int index) {
  // Each colour has a strong bit worth 2Ah and a weak bit worth 15h, together 3Fh, the DAC's
  // maximum. Index 14h has bits 2 and 4 set: red 42 from the strong bit, green 21 from the weak
  // one, blue 0, which is brown.
  auto component = [&](int lowBit, int highBit) {
    return static_cast<std::uint8_t>(((index >> lowBit) & 1) * 0x2a +
                                     ((index >> highBit) & 1) * 0x15);
  };
  return DacColour{component(2, 5), component(1, 4), component(0, 3)};
}

// Text and 16-colour modes see the DAC through the palette registers (the 64 EGA colours);
// the packed modes start with the 16 colours in entries 0 .. 15 and a grey ramp after them.
void resetColours(VideoMachine& machine, bool packed) {
  // Every entry is rewritten, so no colour of the previous mode survives. Outside the packed modes
  // entries 64 to 255 become black; in the packed modes all are blacked first and the loop below
  // fills 0 to 31.
  for (int i = 0; i < 256; ++i) machine.dac[i] = i < 64 && !packed ? egaColour(i) : DacColour{};
  if (packed) {
    for (int i = 0; i < 16; ++i) {
      machine.dac[i] = egaColour(kDefaultPaletteRegisters[i]);
      // Spreads 16 steps over the 6-bit range with integer division: step 1 gives 4, step 8 gives
      // 33 and step 15 gives 63.
      const auto grey = static_cast<std::uint8_t>(i * 63 / 15);
      machine.dac[16 + i] = DacColour{grey, grey, grey};
    }
  }
  std::copy(std::begin(kDefaultPaletteRegisters), std::end(kDefaultPaletteRegisters),
            machine.attribute.begin());
  machine.attribute[0x10] = 0x01;  // mode control
  machine.attribute[0x12] = 0x0f;  // colour plane enable
  machine.pelMask = 0xff;
}

// Second half of both mode sets, run after the standard registers are loaded. It discards the VESA
// window positions along with the chip's own bank state, so a bank chosen in the old mode does not
// carry over into the new one. The chip hook is optional, hence the test.
void resetCommon(VideoMachine& machine, bool packed) {
  machine.modeChanged = true;
  if (machine.chip->resetBanks) machine.chip->resetBanks(machine);
  machine.vesa = VesaWindows{};
  machine.ports.tsengDacKind = 0;
  // Port 3C0h takes index and data in turn on one address. Putting it back to index makes the next
  // write there select a register, even if a program stopped halfway through a pair.
  machine.attributeExpectsIndex = true;
  resetColours(machine, packed);
  machine.changed = true;
}

// Writes the register files directly instead of going through the ports. Sequencer 1 has bit 5
// clear in both cases, so a mode set also turns a blanked screen back on.
void setStandardRegisters(VideoMachine& machine, bool text, int bitsPerPixel) {
  auto& sequencer = registerFile(machine, RegisterFile::Sequencer).values;
  auto& graphics = registerFile(machine, RegisterFile::Graphics).values;
  sequencer[1] = text ? 0x00 : 0x01;
  sequencer[2] = text ? 0x03 : 0x0f;
  sequencer[3] = 0x00;
  // Bit 3 chains the four planes into one linear run of bytes. It is set for every graphics depth
  // except 4 bits, where programs address the planes through the map mask.
  sequencer[4] = text ? 0x02 : bitsPerPixel == 4 ? 0x06 : 0x0e;
  // Clears set/reset, rotate, read plane and the rest left by the last program before the non-zero
  // values go in; this loop has to come first, as it covers registers 5 to 8 too.
  for (int index = 0; index < 9; ++index) graphics[index] = 0;
  graphics[5] = text ? 0x10 : bitsPerPixel == 4 ? 0x00 : 0x40;
  // Selects the address range the memory answers at: B800h for text, A000h with 64 KB for
  // graphics.
  graphics[6] = text ? 0x0e : 0x05;
  graphics[7] = 0x0f;
  // The bit mask lets all eight bits of a written byte through. With the 0 left by the loop,
  // planar writes would only put the latches back.
  graphics[8] = 0xff;
}

// ---- Text services ----

void scrollText(VideoMachine& machine) {
  // A cell is a character byte and an attribute byte, so 80 columns make 160 bytes and a 25-row
  // scroll moves 24 x 160 = 3840. Source and destination overlap, which is why memmove is used.
  const int rowBytes = machine.mode.columns * 2;
  const int rows = machine.mode.rows;
  std::memmove(machine.textMemory.data(), machine.textMemory.data() + rowBytes,
               static_cast<std::size_t>(rowBytes * (rows - 1)));
  for (int column = 0; column < machine.mode.columns; ++column)
    putTextCell(machine, column, rows - 1, VideoTextCell{' ', 0x07});
}

void nextLine(VideoMachine& machine) {
  // Below the last row the cursor stays on that row. Only text modes scroll; on a graphics screen
  // further lines are drawn over the bottom one.
  if (++machine.cursorRow < machine.mode.rows) return;
  machine.cursorRow = machine.mode.rows - 1;
  if (machine.mode.text) scrollText(machine);
}

// Text on a graphics screen: the glyph in colour BL over colour 0, 8 or 16 lines high.
void drawGraphicsGlyph(VideoMachine& machine, std::uint8_t character, std::uint8_t colour) {
  unsigned char rows[8];
  glyphBitmap(character, rows);
  // Recovers the cell height from the rows set by enterGraphicsMode: 350 lines hold 21 rows, and
  // 350 / 21 gives 16 again. The lower bound of 1 guards the division.
  const int cellHeight = machine.mode.height / std::max(1, machine.mode.rows);
  const int left = machine.cursorColumn * 8, top = machine.cursorRow * cellHeight;
  for (int dy = 0; dy < cellHeight; ++dy) {
    const unsigned char bits = rows[dy * 8 / cellHeight];
    for (int dx = 0; dx < 8; ++dx)
      storePixel(machine, left + dx, top + dy, (bits >> (7 - dx)) & 1 ? colour : 0);
  }
}

void teletype(VideoMachine& machine, std::uint8_t character, std::uint8_t colour) {
  switch (character) {
    case '\r':
      machine.cursorColumn = 0;
      return;
    case '\n':
      nextLine(machine);
      return;
    // The bell is swallowed: no sound, no glyph, no cursor movement.
    case 0x07:
      return;
    case 0x08:
      // Backspace only moves the cursor. It erases nothing and stops at column 0 instead of going
      // back a row.
      if (machine.cursorColumn > 0) --machine.cursorColumn;
      return;
    default:
      break;
  }
  if (machine.mode.text) {
    // Reads the cell first so that its attribute survives; in text modes the colour argument is
    // not used.
    VideoTextCell cell = textCell(machine, machine.cursorColumn, machine.cursorRow);
    cell.character = character;
    putTextCell(machine, machine.cursorColumn, machine.cursorRow, cell);
  } else {
    drawGraphicsGlyph(machine, character, colour);
  }
  // Wraps as soon as the last column is filled, not at the next character, so writing in the
  // bottom right cell of a text screen scrolls at once.
  if (++machine.cursorColumn >= machine.mode.columns) {
    machine.cursorColumn = 0;
    nextLine(machine);
  }
}

void writeCharacters(VideoMachine& machine, BiosRegisters& registers, bool withAttribute) {
  // Works on copies, since these services leave the cursor where it was. The run wraps to
  // following rows but never scrolls: from column 78 of the last row of an 80-column screen, a
  // count of 5 writes two cells and stops.
  int column = machine.cursorColumn, row = machine.cursorRow;
  for (int count = registers.cx; count > 0 && row < machine.mode.rows; --count) {
    VideoTextCell cell = textCell(machine, column, row);
    cell.character = low(registers.ax);
    if (withAttribute) cell.attribute = low(registers.bx);
    putTextCell(machine, column, row, cell);
    if (++column >= machine.mode.columns) {
      column = 0;
      ++row;
    }
  }
}

// ---- Colour registers (AH = 10h) ----

void colourService(VideoMachine& machine, BiosRegisters& registers,
                   std::span<std::uint8_t> buffer) {
  const int index = registers.bx & 0xff;
  switch (low(registers.ax)) {
    case 0x00:
      machine.attribute[index & 0x0f] = high(registers.bx);
      break;
    case 0x01:
      machine.attribute[0x11] = high(registers.bx);
      break;
    case 0x02:
      // The table is 16 palette bytes followed by the border colour. A shorter buffer sets just
      // the registers it has bytes for.
      for (int i = 0; i < 16 && i < static_cast<int>(buffer.size()); ++i)
        machine.attribute[i] = buffer[i];
      if (buffer.size() > 16) machine.attribute[0x11] = buffer[16];
      break;
    case 0x07:
      registers.bx = word(machine.attribute[index & 0x0f], low(registers.bx));
      break;
    case 0x10:
      // BX picks the entry; red comes in DH, green in CH and blue in CL. The mask keeps each
      // within the DAC's 6 bits.
      machine.dac[registers.bx & 0xff] =
          DacColour{static_cast<std::uint8_t>(high(registers.dx) & 0x3f),
                    static_cast<std::uint8_t>(high(registers.cx) & 0x3f),
                    static_cast<std::uint8_t>(low(registers.cx) & 0x3f)};
      break;
    case 0x12:
      // Stops at the count in CX or at the last complete triple in the buffer, whichever comes
      // first. Entry numbers wrap at 256, so BX = 254 with CX = 4 sets 254, 255, 0 and 1.
      for (int i = 0; i < registers.cx && static_cast<std::size_t>(i * 3 + 2) < buffer.size(); ++i)
        machine.dac[(registers.bx + i) & 0xff] =
            DacColour{static_cast<std::uint8_t>(buffer[i * 3] & 0x3f),
                      static_cast<std::uint8_t>(buffer[i * 3 + 1] & 0x3f),
                      static_cast<std::uint8_t>(buffer[i * 3 + 2] & 0x3f)};
      break;
    case 0x15: {
      const DacColour& entry = machine.dac[registers.bx & 0xff];
      registers.dx = word(entry.red, low(registers.dx));
      registers.cx = word(entry.green, entry.blue);
      break;
    }
    case 0x17:
      for (int i = 0; i < registers.cx && static_cast<std::size_t>(i * 3 + 2) < buffer.size();
           ++i) {
        const DacColour& entry = machine.dac[(registers.bx + i) & 0xff];
        buffer[i * 3] = entry.red;
        buffer[i * 3 + 1] = entry.green;
        buffer[i * 3 + 2] = entry.blue;
      }
      break;
    default:
      break;
  }
  machine.changed = true;
}

// ---- Fonts (AH = 11h): the 8x8 font gives 50 rows, the 8x14 / 8x16 fonts 25 ----

void fontService(VideoMachine& machine, BiosRegisters& registers) {
  switch (low(registers.ax)) {
    case 0x12:
    case 0x02:
      // Only the row count changes; the mode number and the cells stay, so the next text mode set
      // brings back 25 rows.
      if (machine.mode.text) machine.mode.rows = 50;
      break;
    case 0x11:
    case 0x14:
    case 0x01:
    case 0x04:
      if (machine.mode.text) machine.mode.rows = 25;
      break;
    case 0x30:
      registers.cx = machine.mode.rows == 50 ? 8 : 16;
      registers.dx = word(high(registers.dx), static_cast<std::uint8_t>(machine.mode.rows - 1));
      // A pure query, so it returns before the cursor clamp and the redraw mark below.
      return;
    default:
      return;
  }
  // Going from 50 to 25 rows can strand the cursor below the screen; row 40 is pulled up to 24.
  machine.cursorRow = std::min(machine.cursorRow, machine.mode.rows - 1);
  machine.changed = true;
}

// ---- Mode set (AH = 0) ----

struct StandardGraphicsMode {
  std::uint8_t number;
  BiosMode mode;
};
// The last field of a mode is bytes per line, counted for one plane in the planar modes: 640
// pixels / 8 = 80. Mode 13h stores a byte per pixel, hence 320.
constexpr StandardGraphicsMode kStandardModes[] = {{0x0d, {0x0d, 320, 200, 4, 40}},
                                                   {0x0e, {0x0e, 640, 200, 4, 80}},
                                                   {0x10, {0x10, 640, 350, 4, 80}},
                                                   {0x12, {0x12, 640, 480, 4, 80}},
                                                   {0x13, {0x13, 320, 200, 8, 320}}};

void setModeService(VideoMachine& machine, std::uint8_t request) {
  // Bit 7 is a flag and not part of the number: 93h sets mode 13h and keeps the video memory.
  const std::uint8_t number = request & 0x7f;
  const bool clear = !(request & 0x80);
  // The chip's own table is searched first, so its entry wins where a number also appears among
  // the standard modes.
  if (const BiosMode* mode = findChipMode(machine.setting.chip, number)) {
    enterGraphicsMode(machine, number, *mode, clear);
    return;
  }
  if (number == 0x02 || number == 0x03) {
    enterTextMode(machine, number, clear);
    return;
  }
  for (const StandardGraphicsMode& standard : kStandardModes) {
    if (standard.number == number) {
      enterGraphicsMode(machine, number, standard.mode, clear);
      return;
    }
  }
  // A mode the card does not know leaves everything as it was.
}

// ---- VESA ----

void vesaControllerInfo(VideoMachine& machine, BiosRegisters& registers,
                        std::span<std::uint8_t> buffer) {
  static constexpr char kSignature[] = "VESA";
  for (int i = 0; i < 4; ++i)
    putByte(buffer, static_cast<std::size_t>(i), static_cast<std::uint8_t>(kSignature[i]));
  putWord(buffer, 4, 0x0102);
  // Far pointers are stored offset first, then segment. This one leads to C000:0200, where
  // writeBiosRom puts the name; the one at 14 leads to its mode list.
  putWord(buffer, 6, kOemNameOffset);
  putWord(buffer, 8, kRomSegment);
  putWord(buffer, 10, 0);
  putWord(buffer, 12, 0);
  putWord(buffer, 14, kVesaModeListOffset);
  putWord(buffer, 16, kRomSegment);
  // Memory size in 64 KB units: 1 MB is reported as 16.
  putWord(buffer, 18, static_cast<std::uint16_t>(machine.memory.size() / 65536));
  registers.ax = kVesaOk;
}

void vesaModeInfo(VideoMachine& machine, BiosRegisters& registers, std::span<std::uint8_t> buffer) {
  const BiosMode* mode = findVesaMode(machine, registers.cx);
  if (!mode) {
    registers.ax = kVesaFailed;
    return;
  }
  // Zeroes the fields not set below, among them the far pointer at 0Ch to a bank switching
  // routine, so programs have to move the window through function 4F05h. A failed lookup returns
  // earlier and leaves the buffer alone.
  std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
  const bool planar = mode->bitsPerPixel == 4;
  // Bit 0 tells whether the mode fits the card's memory. A mode that is too large is still
  // described, but without that bit, and vesaSetMode refuses it by the same test.
  putWord(buffer, 0x00, static_cast<std::uint16_t>(0x1a | (vesaModeFits(machine, *mode) ? 1 : 0)));
  putByte(buffer, 0x02, 0x05);  // window A: exists, writable
  putByte(buffer, 0x03, 0x03);  // window B: exists, readable
  putWord(buffer, 0x04, static_cast<std::uint16_t>(vesaGranularityKb(machine)));
  putWord(buffer, 0x06, 64);
  // Both windows lie at the same segment, one for writes and one for reads, so a program can copy
  // between two banks without switching for each byte.
  putWord(buffer, 0x08, 0xa000);
  putWord(buffer, 0x0a, 0xa000);
  putWord(buffer, 0x10, static_cast<std::uint16_t>(mode->bytesPerLine));
  putWord(buffer, 0x12, static_cast<std::uint16_t>(mode->width));
  putWord(buffer, 0x14, static_cast<std::uint16_t>(mode->height));
  putByte(buffer, 0x16, 8);
  putByte(buffer, 0x17, 16);
  putByte(buffer, 0x18, planar ? 4 : 1);
  putByte(buffer, 0x19, mode->bitsPerPixel);
  putByte(buffer, 0x1a, 1);
  // VESA memory model: 3 is planar, 4 is packed pixels with a palette, 6 is direct colour.
  putByte(buffer, 0x1b, planar ? 3 : mode->bitsPerPixel == 8 ? 4 : 6);
  putByte(buffer, 0x1e, 1);
  if (mode->bitsPerPixel > 8) {
    // Field widths and positions, with blue lowest, then green, then red. At 16 bits green is 6
    // wide at bit 5 and red starts at 5 + 6 = 11; at 15 bits red starts at 10, at 24 bits at 16.
    const int green = mode->bitsPerPixel == 16 ? 6 : mode->bitsPerPixel == 24 ? 8 : 5;
    const int side = mode->bitsPerPixel == 24 ? 8 : 5;
    putByte(buffer, 0x1f, static_cast<std::uint8_t>(side));
    putByte(buffer, 0x20, static_cast<std::uint8_t>(side + green));
    putByte(buffer, 0x21, static_cast<std::uint8_t>(green));
    putByte(buffer, 0x22, static_cast<std::uint8_t>(side));
    putByte(buffer, 0x23, static_cast<std::uint8_t>(side));
    putByte(buffer, 0x24, 0);
  }
  registers.ax = kVesaOk;
}

// Both checks come before anything is touched, so a refused mode leaves the current screen
// running. Bit 15 of BX asks for the video memory to be kept.
void vesaSetMode(VideoMachine& machine, BiosRegisters& registers) {
  const BiosMode* mode = findVesaMode(machine, registers.bx);
  if (!mode || !vesaModeFits(machine, *mode)) {
    registers.ax = kVesaFailed;
    return;
  }
  enterGraphicsMode(machine, mode->number, *mode, !(registers.bx & 0x8000));
  registers.ax = kVesaOk;
}

void vesaWindowControl(VideoMachine& machine, BiosRegisters& registers) {
  const int window = low(registers.bx) & 1;
  // BH = 0 moves the window and any other value asks where it is. Positions count in the
  // granularity reported by vesaModeInfo: with 64 KB steps, position 3 starts at 192 KB.
  if (high(registers.bx) == 0) {
    machine.vesa.position[window] = registers.dx;
    machine.vesa.inUse = true;
    machine.changed = true;
  } else {
    registers.dx = machine.vesa.position[window];
  }
  registers.ax = kVesaOk;
}

bool vesaService(VideoMachine& machine, BiosRegisters& registers, std::span<std::uint8_t> buffer) {
  // False passes the call on. Without a VESA BIOS it ends in standardService, which has no case
  // for 4Fh, so AL never becomes 4Fh for function 4F00h and the program sees that VESA is absent.
  if (!hasVesaBios(machine) || high(registers.ax) != 0x4f) return false;
  switch (low(registers.ax)) {
    case 0x00:
      vesaControllerInfo(machine, registers, buffer);
      return true;
    case 0x01:
      vesaModeInfo(machine, registers, buffer);
      return true;
    case 0x02:
      vesaSetMode(machine, registers);
      return true;
    case 0x03:
      registers.bx = static_cast<std::uint16_t>(machine.mode.biosMode);
      registers.ax = kVesaOk;
      return true;
    case 0x05:
      vesaWindowControl(machine, registers);
      return true;
    default:
      // An unknown subfunction is still claimed, with a failure code, so it does not reach the
      // standard services.
      registers.ax = kVesaFailed;
      return true;
  }
}

void standardService(VideoMachine& machine, BiosRegisters& registers,
                     std::span<std::uint8_t> buffer) {
  switch (high(registers.ax)) {
    case 0x00:
      setModeService(machine, low(registers.ax));
      return;
    case 0x02:
      // Positions beyond the screen are clamped, which keeps the cursor inside the text grid: row
      // 60 on a 25-row screen becomes 24.
      machine.cursorRow = std::min<int>(high(registers.dx), machine.mode.rows - 1);
      machine.cursorColumn = std::min<int>(low(registers.dx), machine.mode.columns - 1);
      return;
    case 0x03:
      registers.dx = word(static_cast<std::uint8_t>(machine.cursorRow),
                          static_cast<std::uint8_t>(machine.cursorColumn));
      registers.cx = 0x0607;
      return;
    case 0x08: {
      const VideoTextCell cell = textCell(machine, machine.cursorColumn, machine.cursorRow);
      registers.ax = word(cell.attribute, cell.character);
      return;
    }
    case 0x09:
      writeCharacters(machine, registers, true);
      return;
    case 0x0a:
      writeCharacters(machine, registers, false);
      return;
    case 0x0e:
      teletype(machine, low(registers.ax), low(registers.bx));
      return;
    case 0x0f:
      // AL has room for the low byte alone, so VESA mode 101h reads back as 01h here; function
      // 4F03h returns the full number.
      registers.ax = word(static_cast<std::uint8_t>(machine.mode.columns),
                          static_cast<std::uint8_t>(machine.mode.biosMode & 0xff));
      registers.bx &= 0x00ff;
      return;
    case 0x10:
      colourService(machine, registers, buffer);
      return;
    case 0x11:
      fontService(machine, registers);
      return;
    case 0x1a:
      if (low(registers.ax) == 0x00) {
        // 1Ah in AL is how a program learns that the call exists, and with it that the card is a
        // VGA.
        registers.ax = 0x001a;
        registers.bx = 0x0008;  // VGA with a colour display
      }
      return;
    default:
      return;
  }
}

// The BIOS of an Everex board built on another maker's chip tells its maker all the same.
bool everexBoardIdentity(VideoMachine& machine, BiosRegisters& registers) {
  // Claims this exact call and nothing else. It is asked before the chip's vendor hook, so the
  // board's answer wins over the chip's.
  if (!machine.setting.everexBios || registers.ax != 0x7000 || registers.bx != 0) return false;
  registers.ax = 0x7070;
  return true;
}

}  // namespace

void writeBiosRom(VideoMachine& machine) {
  machine.rom.fill(0);
  // An option ROM starts with 55h AAh and its length in 512-byte blocks, which is 64 for 32 KB.
  machine.rom[0] = 0x55;
  machine.rom[1] = 0xaa;
  machine.rom[2] = static_cast<std::uint8_t>(machine.rom.size() / 512);
  const BiosMode* modes[kVesaModeCapacity];
  const int count = vesaModeList(machine, modes, kVesaModeCapacity);
  std::size_t at = kVesaModeListOffset;
  for (int i = 0; i < count; ++i) {
    machine.rom[at++] = low(modes[i]->number);
    machine.rom[at++] = high(modes[i]->number);
  }
  // FFFFh ends the list; programs walk it until they meet this value.
  machine.rom[at++] = 0xff;
  machine.rom[at] = 0xff;
  static constexpr char kOemName[] = "Kaleid VGA";
  // The size includes the terminating zero, which readers of the name need to find its end.
  std::memcpy(machine.rom.data() + kOemNameOffset, kOemName, sizeof kOemName);
}

void enterTextMode(VideoMachine& machine, int number, bool clear) {
  // Starting from a fresh state drops the width, height and depth of an earlier graphics mode.
  machine.mode = VideoModeState{};
  machine.mode.biosMode = number;
  machine.mode.columns = kTextColumns;
  machine.mode.rows = 25;
  setStandardRegisters(machine, true, 0);
  resetCommon(machine, false);
  if (clear) {
    // Blanks the whole text memory, not just the visible rows, so the rows a later switch to 50
    // lines uncovers are blank too. Video memory is not touched.
    for (std::size_t at = 0; at < machine.textMemory.size(); at += 2) {
      machine.textMemory[at] = ' ';
      machine.textMemory[at + 1] = 0x07;
    }
  }
  machine.cursorColumn = machine.cursorRow = 0;
}

void enterGraphicsMode(VideoMachine& machine, int number, const BiosMode& mode, bool clear) {
  machine.mode = VideoModeState{};
  machine.mode.biosMode = number;
  machine.mode.text = false;
  machine.mode.columns = mode.width / 8;
  // Rows are 16 lines high from 350 lines up and 8 below: 480 lines give 30 rows, 200 give 25.
  // Text output and cursor clamping rely on these counts.
  machine.mode.rows = mode.height / (mode.height >= 350 ? 16 : 8);
  machine.mode.width = mode.width;
  machine.mode.height = mode.height;
  machine.mode.bitsPerPixel = mode.bitsPerPixel;
  machine.mode.bytesPerLine = mode.bytesPerLine;
  setStandardRegisters(machine, false, mode.bitsPerPixel);
  // Every depth but 4 bits gets the packed colour setup.
  resetCommon(machine, mode.bitsPerPixel != 4);
  if (clear) std::fill(machine.memory.begin(), machine.memory.end(), std::uint8_t{0});
  machine.cursorColumn = machine.cursorRow = 0;
}

void videoBios(VideoMachine& machine, BiosRegisters& registers, std::span<std::uint8_t> buffer) {
  // Kept short: a program that draws through the BIOS for long would grow it without end.
  constexpr std::size_t kLoggedCalls = 4096;
  // Logged before any service runs, so an entry holds the registers as the caller passed them, not
  // the answers.
  if (machine.biosCalls.size() < kLoggedCalls) machine.biosCalls.push_back(registers);
  // The order matters, as the first service to return true stops the chain. The vendor hook may be
  // null and is tested before it is called.
  if (!everexBoardIdentity(machine, registers) &&
      !(machine.chip->vendorBios && machine.chip->vendorBios(machine, registers)) &&
      !vesaService(machine, registers, buffer))
    standardService(machine, registers, buffer);
  // A mode set opens or closes the window; other calls let it catch up.
  presentVideo(machine);
}

// The reference is to the live log. A later videoBios call can grow it and so invalidate iterators
// and element references taken from it.
const std::vector<BiosRegisters>& biosCallLog(const VideoMachine& machine) {
  return machine.biosCalls;
}

// Also makes room again: once the log is full, new calls go unrecorded until it is cleared.
void clearBiosCallLog(VideoMachine& machine) { machine.biosCalls.clear(); }

}  // namespace platform
