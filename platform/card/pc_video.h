#pragma once
// The PC video hardware of the viewer, the setup tool and the launcher: a simulated VGA card,
// optionally carrying one of the SVGA chips of the early 1990s. Its I/O ports, its video BIOS
// (int 10h, the VESA calls, the vendor calls), its ROM bytes at C000h, the 64 KB window at
// A000h over its video memory and the text memory at B800h behave as that card's do, so the
// card probes, mode sets and bank switching of the programs run against it unchanged.
//
// The card is a setting chosen once at start (KALEID_VIDEO_CARD, see
// videoCardSettingFromEnvironment). The program owns its machine; tests build a fresh one per case
// and read the video memory, the text cells and the colour registers back. When a display is there
// and a graphics mode is set, the screen is shown, scaled, in a window whose keys join the
// keyboard.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The chips the simulated card can carry. Vga is a plain VGA (no SVGA); VesaBios is a card
// known only through its VESA BIOS (banks moved by function 4F05h).
enum class VideoChip : int {
  Vga,
  AheadA,
  AheadB,
  Ati,
  ChipsTechnologies,
  Everex,
  Oak,
  Genoa,
  Ncr,
  Paradise,
  Trident,            // first kind: version register 2
  TridentSecondKind,  // version register 3 and up (8900 class)
  Tseng,              // the older Tseng Labs chip
  TsengEt4000,
  Video7,
  CirrusLogic,
  Compaq,
  S3,
  Speedstar24X,
  Realtek3106,
  VesaBios,
};
constexpr int kVideoChipCount = 21;

struct VideoCardSetting {
  VideoChip chip = VideoChip::VesaBios;
  int memoryKb = 1024;     // 256, 512, 1024, 2048 or 4096
  bool vesaBios = false;   // the BIOS also answers the VESA calls (always so for VesaBios)
  int tridentVersion = 0;  // Trident version register; 0 = the kind's own value (2, or 4)
  bool everexBios = false; // an Everex board's BIOS on another chip (answers its identity call)
};

// The setting's text: "chip[:memory KB][:vesa][:everex]", chips named vga, aheada, aheadb, ati, chips,
// everex, oak, genoa, ncr, paradise, trident, trident2, tseng, et4000, video7, cirrus, compaq,
// s3, speedstar, realtek, vesa. False (setting untouched) for anything else.
bool parseVideoCardSetting(const std::string& text, VideoCardSetting& setting);
// From KALEID_VIDEO_CARD; the default (a VESA card with 1 MB) when unset or not understood.
VideoCardSetting videoCardSettingFromEnvironment();
const char* videoChipSettingName(VideoChip chip);

struct VideoMachine;
struct VideoMachineDeleter {
  void operator()(VideoMachine* machine) const;
};
using VideoMachineHandle = std::unique_ptr<VideoMachine, VideoMachineDeleter>;

// A card just after power-on: text mode 3, blank text memory, video memory cleared.
VideoMachineHandle createVideoMachine(const VideoCardSetting& setting);
const VideoCardSetting& videoCardSetting(const VideoMachine& machine);

// ---- I/O ports ----
// Byte ports as the chip decodes them; ports nothing answers read FFh. A word written to an
// index port writes the index (low byte) and the data (high byte), as OUT DX, AX does.
void outByte(VideoMachine& machine, std::uint16_t port, std::uint8_t value);
void outWord(VideoMachine& machine, std::uint16_t port, std::uint16_t value);
std::uint8_t inByte(VideoMachine& machine, std::uint16_t port);

// Indexed registers through their index/data port pair (e.g. 3C4h sequencer, 3CEh graphics
// controller, 3D4h CRT controller, 3D6h, 3DEh, 1CEh): writes the index, then the data.
void writeIndexed(VideoMachine& machine, std::uint16_t indexPort, std::uint8_t index,
                  std::uint8_t value);
std::uint8_t readIndexed(VideoMachine& machine, std::uint16_t indexPort, std::uint8_t index);

// CLI / STI around bank register writes. The card counts the bank register writes made with
// interrupts enabled (tests expect none).
void disableInterrupts(VideoMachine& machine);
void enableInterrupts(VideoMachine& machine);
int bankWritesWithInterruptsEnabled(const VideoMachine& machine);

// ---- Video BIOS (int 10h) ----
struct BiosRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
};
// One int 10h call. `buffer` stands for the block ES:DI or ES:DX points at (VESA 4F00h and
// 4F01h: 256 bytes; the colour tables of 1002h, 1012h and 1017h). Calls the card's BIOS does
// not know leave the registers as they were, as a BIOS that ignores them does. Answered: 00h
// mode set (text modes 2 and 3, the VGA modes, the chip's extended modes; bit 7 of AL keeps
// the memory), 02h/03h cursor, 08h/09h/0Ah characters, 0Eh teletype (drawn in colour BL on a
// graphics screen), 0Fh current mode, 1000h/1002h/1007h palette registers, 1010h/1012h/1015h/
// 1017h colour registers, 1112h 8x8 font (50-line text after mode 3), 1130h font information
// (DL = rows - 1), 1A00h, the VESA calls 4F00h/4F01h/4F02h/4F03h/4F05h when the BIOS has them,
// and the chip's vendor calls (mode sets and identity answers: 5F00h, 6F00h/6F05h/6F07h,
// 7000h/0070h, BF03h, 10F0h/10F2h/90F0h/10E0h). The log below keeps the first 4096 calls.
void videoBios(VideoMachine& machine, BiosRegisters& registers,
               std::span<std::uint8_t> buffer = {});
// The int 10h calls made so far, with the registers each was given (tests).
const std::vector<BiosRegisters>& biosCallLog(const VideoMachine& machine);
void clearBiosCallLog(VideoMachine& machine);

// ---- Memory ----
// Real-mode bytes: the A000h window (banked, through the VGA write machinery in the planar
// modes), the B800h text memory (32 KB) and the video BIOS ROM at C000h (32 KB); other
// addresses read FFh and ignore writes.
std::uint8_t readMemory(VideoMachine& machine, std::uint16_t segment, std::uint16_t offset);
void writeMemory(VideoMachine& machine, std::uint16_t segment, std::uint16_t offset,
                 std::uint8_t value);
// A run of bytes at consecutive offsets within one segment (REP MOVSB); offsets wrap at 64 KB.
void writeMemoryBlock(VideoMachine& machine, std::uint16_t segment, std::uint16_t offset,
                      std::span<const std::uint8_t> bytes);

// ---- Reading the card back (tests, presenter) ----
struct DacColour {
  std::uint8_t red = 0, green = 0, blue = 0;  // 0 .. 63
};

struct VideoModeState {
  int biosMode = 3;  // last mode number set (VESA modes as their number, e.g. 0x101)
  bool text = true;  // a text mode
  int columns = 80;  // text modes
  int rows = 25;     // text modes: 25, or 50 after the 8x8 font
  int width = 0;     // graphics modes, pixels
  int height = 0;
  int bitsPerPixel = 0;  // 4 (planar), 8, 15, 16 or 24
  int bytesPerLine = 0;  // for the planar modes: of one plane
};
VideoModeState videoModeState(const VideoMachine& machine);

// Video memory as a flat array: in the planar modes, plane p's byte at address a is byte
// a x 4 + p (the layout the packed modes see).
std::span<const std::uint8_t> videoMemory(const VideoMachine& machine);
std::uint8_t planeByte(const VideoMachine& machine, int plane, std::uint32_t address);
// The banks the chip's registers put under the A000h window now, for reading and writing
// (the same on chips with one bank register).
int windowReadBank(const VideoMachine& machine);
int windowWriteBank(const VideoMachine& machine);
// The pixel of the current graphics mode: colour index (4 or 8 bits), the 16-bit word, or
// the 24-bit value blue | green << 8 | red << 16 as stored (byte order blue, green, red).
// 0 outside the screen or in a text mode.
std::uint32_t readPixel(const VideoMachine& machine, int x, int y);

DacColour dacEntry(const VideoMachine& machine, int index);
std::uint8_t paletteRegister(const VideoMachine& machine, int index);  // attribute 0 .. 15
bool screenEnabled(const VideoMachine& machine);  // sequencer index 1 bit 5 clear

// Text cells (character, attribute) of the text modes, row by row, columns x rows of them.
struct VideoTextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
};
VideoTextCell textCell(const VideoMachine& machine, int column, int row);
void putTextCell(VideoMachine& machine, int column, int row, VideoTextCell cell);
int textCursorColumn(const VideoMachine& machine);
int textCursorRow(const VideoMachine& machine);

// The screen as the monitor shows it: width x height pixels 0xAARRGGBB, row by row, the
// colour indices through the palette registers and the DAC; black while the screen is off,
// empty in the text modes.
std::vector<std::uint32_t> screenImage(const VideoMachine& machine);

// ---- Presenting ----
// Tests: never open a window for this machine, whatever the display.
void keepVideoInMemory(VideoMachine& machine, bool memoryOnly = true);
// Shows what changed in the window (a graphics mode opens it when a display is there, a text
// mode closes it). Called by the keyboard's polls as well; cheap when nothing changed.
void presentVideo(VideoMachine& machine);
// Shows the whole screen in the window now, however recent the last redraw; true when a window
// shows it (false with no display, a text mode or a card kept in memory).
bool presentVideoNow(VideoMachine& machine);

}  // namespace platform
