#pragma once
// The simulated card's state, shared by the files of the PC video service: the standard VGA
// registers, the chip's own ones, the memories and what the presenter needs.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/card/pc_video.h"

namespace platform {

enum class RegisterFile { Sequencer, Graphics, Crt, Port3D6, Port3DE, Port1CE };
constexpr int kRegisterFileCount = 6;

struct IndexedRegisters {
  std::uint8_t index = 0;
  std::array<std::uint8_t, 256> values{};
};

struct ChipBehaviour;

// The chip's own latches and unlock states, beyond its indexed registers.
struct ChipPorts {
  std::uint8_t segmentSelect = 0;         // 3CDh (Tseng)
  std::uint8_t herculesConfig = 0;        // 3BFh
  std::uint8_t modeControl = 0;           // 3D8h
  std::uint8_t setupControl = 0;          // 46E8h
  std::uint8_t optionSelect = 0;          // 103h (Chips & Technologies, written in setup mode)
  std::uint8_t realtekBanks[2] = {0, 0};  // 3D6h write bank, 3D7h read bank
  bool tridentNewMode = false;            // set by reading sequencer 0Bh, cleared by writing it
  std::uint8_t tridentOldControl = 0;     // sequencer 0Eh of the old mode
  std::uint8_t tsengDacKind = 0;          // chosen by BIOS call 10F2h
  bool unlocked = false;                  // Video 7, Cirrus Logic: extensions enabled
};

struct VesaWindows {
  bool inUse = false;                  // the last window move went through function 4F05h
  std::uint16_t position[2] = {0, 0};  // window 0 (write), window 1 (read), in granules
};

struct VideoMachine {
  VideoCardSetting setting;
  const ChipBehaviour* chip = nullptr;
  std::vector<std::uint8_t> memory;               // video memory, planes interleaved
  std::array<std::uint8_t, 0x8000> textMemory{};  // B800h
  std::array<std::uint8_t, 0x8000> rom{};         // C000h

  std::uint8_t miscOutput = 0x67;
  std::array<IndexedRegisters, kRegisterFileCount> files{};
  bool attributeExpectsIndex = true;
  std::uint8_t attributeIndex = 0;
  std::array<std::uint8_t, 0x15> attribute{};
  std::array<DacColour, 256> dac{};
  std::uint8_t dacWriteIndex = 0, dacReadIndex = 0;
  int dacWritePhase = 0, dacReadPhase = 0;
  std::uint8_t dacPending[3] = {0, 0, 0};
  std::uint8_t pelMask = 0xff;
  std::array<std::uint8_t, 4> latches{};
  std::uint8_t statusToggle = 0;

  ChipPorts ports;
  VesaWindows vesa;
  bool interruptsEnabled = true;
  int bankWritesWithInterruptsEnabled = 0;

  VideoModeState mode;
  int cursorColumn = 0, cursorRow = 0;

  std::vector<BiosRegisters> biosCalls;

  bool memoryOnly = false;
  bool changed = true;      // drawn since the window last showed the screen
  bool modeChanged = true;  // a mode set since the window last took the screen's size
};

IndexedRegisters& registerFile(VideoMachine& machine, RegisterFile file);
std::uint8_t& registerValue(VideoMachine& machine, RegisterFile file, std::uint8_t index);
std::uint8_t storedValue(const VideoMachine& machine, RegisterFile file, std::uint8_t index);

// Register access as the card decodes it (standard registers, the chip's own, absent ones
// reading FFh).
std::uint8_t readRegister(VideoMachine& machine, RegisterFile file, std::uint8_t index);
void writeRegister(VideoMachine& machine, RegisterFile file, std::uint8_t index,
                   std::uint8_t value);

// Where the A000h window starts in video memory (bytes; in the planar modes within each plane).
std::uint32_t windowBase(const VideoMachine& machine, bool forWrite);
bool planarAddressing(const VideoMachine& machine);
std::uint32_t planeSize(const VideoMachine& machine);

// A pixel of the current graphics mode stored straight into video memory (the BIOS's own
// drawing), in the format readPixel gives back.
void storePixel(VideoMachine& machine, int x, int y, std::uint32_t value);

// The VGA read and write machinery of the planar modes (pc_video_planar.cpp).
std::uint8_t readPlanar(VideoMachine& machine, std::uint32_t address);
void writePlanar(VideoMachine& machine, std::uint32_t address, std::uint8_t value);

// ---- The chips (pc_video_cards.cpp) ----
struct ChipBehaviour {
  VideoChip chip = VideoChip::Vga;
  // The chip's registers beyond the VGA ones: writable bits, by file and index.
  struct Extension {
    RegisterFile file;
    std::uint8_t index;
    std::uint8_t writable;
  };
  std::span<const Extension> extensions = {};
  // Power-on values of the chip's registers and its ROM bytes.
  void (*powerOn)(VideoMachine& machine) = nullptr;
  // Special registers: true when the hook answered (value set) or took the write.
  bool (*readHook)(VideoMachine& machine, RegisterFile file, std::uint8_t index,
                   std::uint8_t& value) = nullptr;
  bool (*writeHook)(VideoMachine& machine, RegisterFile file, std::uint8_t index,
                    std::uint8_t value) = nullptr;
  // Plain ports of the chip (3CDh, 3BFh, 3D8h, 46E8h, 103h, 3D6h/3D7h ...).
  bool (*readPort)(VideoMachine& machine, std::uint16_t port, std::uint8_t& value) = nullptr;
  bool (*writePort)(VideoMachine& machine, std::uint16_t port, std::uint8_t value) = nullptr;
  // The window start its bank registers select.
  std::uint32_t (*bankBase)(const VideoMachine& machine, bool forWrite) = nullptr;
  // The BIOS mode set puts the bank registers back to bank 0.
  void (*resetBanks)(VideoMachine& machine) = nullptr;
  // Vendor BIOS calls: true when the chip's BIOS answered.
  bool (*vendorBios)(VideoMachine& machine, BiosRegisters& registers) = nullptr;
};

const ChipBehaviour& chipBehaviour(VideoChip chip);
bool chipHasExtension(const ChipBehaviour& chip, RegisterFile file, std::uint8_t index,
                      std::uint8_t& writable);

// ---- The BIOS's modes (pc_video_modes.cpp) ----
struct BiosMode {
  std::uint16_t number;
  std::int16_t width, height;
  std::uint8_t bitsPerPixel;  // 4 (planar), 8, 15, 16, 24
  std::int16_t bytesPerLine;
};
// The chip's own modes set through function 0 (or its vendor mode call), and the VESA modes
// of the BIOS; null when the card does not know the number.
const BiosMode* findChipMode(VideoChip chip, std::uint16_t number);
const BiosMode* findVesaMode(const VideoMachine& machine, std::uint16_t number);
bool vesaModeFits(const VideoMachine& machine, const BiosMode& mode);
// The VESA modes the BIOS lists, in order.
int vesaModeList(const VideoMachine& machine, const BiosMode** modes, int capacity);
bool hasVesaBios(const VideoMachine& machine);
int vesaGranularityKb(const VideoMachine& machine);

// The presenter lets go of a machine that ends (pc_video_window.cpp).
void forgetPresentedVideo(VideoMachine& machine);

// ---- The BIOS (pc_video_bios.cpp) ----
// The ROM bytes every card has (signature, VESA tables); the chip adds its own after.
void writeBiosRom(VideoMachine& machine);
void enterGraphicsMode(VideoMachine& machine, int number, const BiosMode& mode, bool clear);
void enterTextMode(VideoMachine& machine, int number, bool clear);

}  // namespace platform
