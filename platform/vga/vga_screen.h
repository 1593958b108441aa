#pragma once
// The VGA screen's state, shared by the files of the VGA service (screen, text, window).
#include "platform/vga/vga.h"

namespace platform {

struct VgaScreen {
  unsigned char pixels[kVgaHeight][kVgaWidth] = {};
  VgaColour palette[256] = {};
  int colour = 0;
  bool graphics = false;
  int textColumn = 0, textRow = 0;
  bool memoryOnly = false;   // tests: never open a window
  bool changed = false;      // drawn since the window last showed the screen
  int plotsSinceRefresh = 0;
};

VgaScreen& vgaScreen();

// The window side (vga_window.cpp).
void openVgaWindow();
void closeVgaWindow();
bool vgaWindowOpen();
void refreshVgaWindow(bool force);  // shows the screen and reads the window's events

}  // namespace platform
