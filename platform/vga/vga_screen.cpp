/*
 * Holds the graphics screen as one process-wide state and does the mode changes, palette and pixel
 * access on it. Drawing always lands in memory first and marks the screen as changed; the window,
 * if there is one, is brought up to date from that state by refreshVgaWindow.
 */
#include "platform/vga/vga_screen.h"

namespace platform {

namespace {

// Plots between two looks at the clock: the window is refreshed from the plot path without
// asking the time for every pixel.
constexpr int kPlotsPerRefreshCheck = 1024;

bool onScreen(int x, int y) { return x >= 0 && x < kVgaWidth && y >= 0 && y < kVgaHeight; }

}  // namespace

// Built on the first call; every caller gets the same object.
VgaScreen& vgaScreen() {
  static VgaScreen screen;
  return screen;
}

void vgaGraphicsMode() {
  VgaScreen& screen = vgaScreen();
  for (auto& row : screen.pixels)
    for (unsigned char& pixel : row) pixel = 0;
  for (VgaColour& entry : screen.palette) entry = {};
  screen.colour = 0;
  screen.textColumn = 0;
  screen.textRow = 0;
  screen.graphics = true;
  screen.changed = true;
  // The state is already cleared here, so the forced refresh that follows has a blank screen to
  // show.
  if (!screen.memoryOnly) openVgaWindow();
  refreshVgaWindow(true);
}

void vgaTextMode() {
  vgaScreen().graphics = false;
  closeVgaWindow();
}

bool vgaInGraphicsMode() { return vgaScreen().graphics; }

void vgaSetPaletteEntry(int index, int red, int green, int blue) {
  VgaScreen& screen = vgaScreen();
  // Values wrap and are not clamped: a component of 64 becomes 0, and index 256 means entry 0.
  screen.palette[index & 0xff] = {static_cast<unsigned char>(red & 63),
                                  static_cast<unsigned char>(green & 63),
                                  static_cast<unsigned char>(blue & 63)};
  screen.changed = true;
}

void vgaSetColour(int index) { vgaScreen().colour = index & 0xff; }

void vgaPlot(int x, int y) {
  VgaScreen& screen = vgaScreen();
  if (!onScreen(x, y)) return;
  screen.pixels[y][x] = static_cast<unsigned char>(screen.colour);
  screen.changed = true;
  // Plots off the screen have returned above and do not count.
  if (++screen.plotsSinceRefresh >= kPlotsPerRefreshCheck) {
    screen.plotsSinceRefresh = 0;
    refreshVgaWindow(false);
  }
}

unsigned char vgaPixel(int x, int y) { return onScreen(x, y) ? vgaScreen().pixels[y][x] : 0; }

VgaColour vgaPaletteEntry(int index) { return vgaScreen().palette[index & 0xff]; }

int vgaCurrentColour() { return vgaScreen().colour; }

void useMemoryVga(bool memoryOnly) {
  if (memoryOnly) closeVgaWindow();
  vgaScreen().memoryOnly = memoryOnly;
}

}  // namespace platform
