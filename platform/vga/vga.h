#pragma once
// The VGA 320 x 200 x 256 graphics screen of the renderer's preview: a frame buffer of colour
// indices and a 256-entry palette in 6-bit DAC units. When a display is there the screen is
// shown, scaled up, in a window whose keys join the keyboard; otherwise (and always in the
// memory mode of the tests) it lives in memory only. What is drawn here never reaches a file
// the programs write.
#include <string>

namespace platform {

constexpr int kVgaWidth = 320;
constexpr int kVgaHeight = 200;
constexpr int kVgaTextColumns = 40;  // 8 x 8 glyphs on the graphics screen
constexpr int kVgaTextRows = 25;

struct VgaColour {
  unsigned char red = 0, green = 0, blue = 0;  // 0 .. 63
};

// Mode 13h: clears the frame buffer to index 0, the palette to black, the text cursor to the
// top-left cell; opens the window when one can be shown.
void vgaGraphicsMode();
// Back to the text screen: the window closes, the frame buffer is kept for the tests.
void vgaTextMode();
bool vgaInGraphicsMode();

void vgaSetPaletteEntry(int index, int red, int green, int blue);  // components masked to 6 bits
void vgaSetColour(int index);  // the drawing colour of vgaPlot and of the text
void vgaPlot(int x, int y);    // outside 320 x 200 nothing is drawn

// Text on the graphics screen, in code page 437: at a cell, or at the text cursor like the
// BIOS teletype ("\n" start of the next row, "\r" start of the row, wrapping at the right
// edge and scrolling at the bottom). Glyphs are drawn in the current colour on colour 0.
void vgaDrawText(int column, int row, const char* cp437);
void vgaWriteText(const char* cp437);

// Reading the screen back.
unsigned char vgaPixel(int x, int y);  // 0 outside the screen
VgaColour vgaPaletteEntry(int index);
int vgaCurrentColour();
// The screen as a binary PPM (palette expanded to 8 bits per component); false when the
// file cannot be written.
bool vgaWritePpm(const std::string& path);

// The window's keyboard: keys typed in the window, in the keyboard's codes (code page 437,
// extended keys as scan code x 256, Ctrl-C as 3; closing the window counts as Escape).
bool vgaWindowShown();
bool vgaWindowKeyPending();  // also keeps the window responsive
int vgaWindowReadKey();      // -1 at once when no key waits

// Memory mode for the tests: no window is ever opened, whatever the display. False gives the
// program's behaviour back (a window when a display can be opened).
void useMemoryVga(bool memoryOnly = true);

}  // namespace platform
