#pragma once
// The viewer's configuration file "vuelix.cfg": written only by the setup tool, read by the
// setup tool and by the viewer. Binary, 16-bit little-endian words, text lines ended by a
// single line feed:
//   byte 1; words: locked height, sort criterion, display options, list text mode, text
//   columns, text rows, slide pause, list capacity, list options, locked reduction, stream
//   buffer (KB), twiddle, JPEG options, 0, 0; the masks one per line, then an empty line; the
//   start directory line; for each selected mode its index in the built-in mode table and the
//   seven words of its ModeEntry; the word -1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "videocard/cards.h"

namespace videocard {

// ---- Option words ----

using DisplayOptions = std::uint16_t;
constexpr DisplayOptions kDisplayGrayscale = 0x0001;       // JPEG pictures in grey levels
constexpr DisplayOptions kDisplayDithering = 0x0002;       // dither quantized colours
constexpr DisplayOptions kDisplayBlockSmoothing = 0x0004;  // JPEG block smoothing
constexpr DisplayOptions kDisplayTwoPass = 0x0008;         // two-pass colour quantization
constexpr DisplayOptions kDisplayPanning = 0x0010;         // pan pictures larger than the screen
constexpr DisplayOptions kDisplaySelectionBox = 0x0020;    // picture and mode box before drawing
constexpr DisplayOptions kDisplayBeep = 0x0040;            // beep at a picture's end, short errors
constexpr DisplayOptions kDisplayHighColourOnly = 0x0080;  // true colour: 15/16/24-bit modes only
constexpr DisplayOptions kDisplayPaletteAboveHigh = 0x0100;  // true colour: 8/4-bit only if taller
constexpr DisplayOptions kDisplayAscending = 0x0200;       // list sorted in ascending order
constexpr DisplayOptions kDisplayFiftyLines = 0x0400;      // list in the 50-line text mode
constexpr DisplayOptions kDisplayPanAlways = 0x0800;       // full size and panned even if it fits
constexpr DisplayOptions kDisplayReductionLocked = 0x1000;  // reduction locked to the stored value
constexpr DisplayOptions kDisplayClearWhilePanning = 0x2000;
constexpr DisplayOptions kDisplayKeepModeOnReduction = 0x4000;

using ListOptions = std::uint16_t;
constexpr ListOptions kListLongFormat = 0x0003;     // both bits: sizes in KB
constexpr ListOptions kListDefaultsFile = 0x0004;   // per-picture defaults "vuelix.def"
constexpr ListOptions kListErrorBox = 0x0008;       // error messages in a box
constexpr ListOptions kListDrives = 0x0010;
constexpr ListOptions kListDirectories = 0x0020;
constexpr ListOptions kListContinuous = 0x0040;     // the slide show starts again at its end
constexpr ListOptions kListReduction = 0x0080;      // reduction of large pictures enabled
constexpr ListOptions kListClearMemory = 0x0100;    // clear all video memory before drawing
constexpr ListOptions kListJpegRgbOrder = 0x0200;   // 24-bit JPEG pixels red, green, blue
constexpr ListOptions kListNoText = 0x0400;         // leave the last picture on screen at exit
constexpr ListOptions kListNameLine = 0x0800;
constexpr ListOptions kListTitle = 0x1000;
constexpr ListOptions kListUseFiles = 0x2000;       // do not read the directory at first
constexpr ListOptions kListNoList = 0x4000;

using JpegOptions = std::uint16_t;
constexpr JpegOptions kJpegHighQuality = 0x0001;

// ---- The configuration ----

constexpr int kConfigMaskCount = 8;
constexpr int kConfigMaskLength = 12;
constexpr int kConfigStartDirectoryLength = 77;
constexpr int kSelectedModeSlots = 25;

// One mode record of the file: where it stands in the built-in table, and its seven words.
struct StoredMode {
  std::int16_t tableIndex = 0;
  ModeEntry entry{};
};

struct ViewerConfig {
  std::int16_t lockedHeight = -1;    // height of the locked mode, -1 = none
  std::int16_t sortCriterion = 0;    // 0 none, 1 name, 2 date, 3 size
  DisplayOptions display = 0x007E;
  std::int16_t textMode = 3;         // BIOS text mode of the file list
  std::int16_t textColumns = 80;
  std::int16_t textRows = 25;
  std::int16_t slidePause = 3;       // seconds
  std::int16_t listCapacity = 500;   // most files in the list
  ListOptions list = 0x00BF;
  std::int16_t lockedReduction = 1;
  std::int16_t streamBufferKb = 8;
  std::int16_t twiddle = 20;         // pixels
  JpegOptions jpeg = 0;
  // Code page 437 texts. Used masks come first; an empty mask ends them.
  std::array<std::string, kConfigMaskCount> masks;
  std::string startDirectory;        // empty = none
  int modeCount = 0;                 // used records of modes, in list order
  std::array<StoredMode, kSelectedModeSlots> modes{};
};

// What the viewer starts from when it reads no file: no lock, display options 0x007E, no
// masks, no modes (the other words as in the tool's defaults).
ViewerConfig viewerDefaultConfig();

// What the setup tool starts from when it reads no file: the text screen noted at start,
// display options 0x027A (plus 0x0400 on a 50-line screen), masks "*.gif", "*.jpg", "*.tga".
ViewerConfig setupDefaultConfig(int textMode, int textColumns, int textRows, bool fiftyLines);

enum class ConfigReadStatus {
  Loaded,            // every field read
  Missing,           // the file cannot be opened
  NotConfiguration,  // the first byte is not 1 (or the file is empty)
  Damaged,           // cut short before the mode list, or a text line too long or too many masks
};

// Reads the bytes of a configuration file. The configuration is changed only when the whole
// file is accepted (Loaded). Mode records stop at the end mark or at the end of the bytes; a
// record cut short is dropped; past 25 records each further one replaces the 25th.
ConfigReadStatus parseViewerConfig(const std::uint8_t* bytes, std::size_t size,
                                   ViewerConfig& config);
ConfigReadStatus readViewerConfig(const std::string& fileName, ViewerConfig& config);

// The bytes of the file for a configuration. Masks after the first empty one are not
// written; texts longer than their field are cut to it.
std::vector<std::uint8_t> encodeViewerConfig(const ViewerConfig& config);
// Creates (or replaces) the file; false when it cannot be created or written whole.
bool writeViewerConfig(const std::string& fileName, const ViewerConfig& config);

// Loads the first accepted file of the candidates in order; `tried` receives the last name
// tried (the one to save to). True when one was loaded.
bool loadFirstViewerConfig(const std::vector<std::string>& candidates, ViewerConfig& config,
                           std::string& tried);

}  // namespace videocard
