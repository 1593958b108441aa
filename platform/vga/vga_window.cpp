// The VGA preview in the shared window: its frame from the frame buffer and palette.
#include <cstdint>

#include "platform/screen_window.h"
#include "platform/vga/vga_screen.h"

namespace platform {

namespace {

constexpr int kWindowScale = 3;

// Scales palette components from 0 .. 63 to 0 .. 255 with full opacity: 63 gives 255, and 32 gives
// 129 after rounding down.
std::uint32_t dacToArgb(const VgaColour& entry) {
  auto expand = [](unsigned char six) { return static_cast<std::uint32_t>(six * 255 / 63); };
  return 0xff000000u | expand(entry.red) << 16 | expand(entry.green) << 8 | expand(entry.blue);
}

void showScreen(const VgaScreen& screen) {
  static std::uint32_t frame[kVgaHeight * kVgaWidth];
  for (int y = 0; y < kVgaHeight; ++y)
    for (int x = 0; x < kVgaWidth; ++x)
      frame[y * kVgaWidth + x] = dacToArgb(screen.palette[screen.pixels[y][x]]);
  showScreenFrame(frame);
}

}  // namespace

void openVgaWindow() {
  // The refresh function doubles as the owner's identity in the shared window, so opening, closing
  // and testing all have to pass the same one.
  if (screenWindowOwnedBy(refreshVgaWindow)) return;
  openScreenWindow(kVgaWidth, kVgaHeight, kWindowScale, refreshVgaWindow);
}

void closeVgaWindow() { closeScreenWindow(refreshVgaWindow); }

bool vgaWindowOpen() { return screenWindowOwnedBy(refreshVgaWindow); }

void refreshVgaWindow(bool force) {
  // Returning before the flag is cleared keeps a pending change for the next refresh that is due.
  if (!vgaWindowOpen() || !screenRedrawDue(force)) return;
  VgaScreen& screen = vgaScreen();
  if (screen.changed || force) showScreen(screen);
  screen.changed = false;
  readScreenWindowEvents();
}

// Unlike vgaWindowOpen, this does not ask whether the window belongs to this preview.
bool vgaWindowShown() { return screenWindowOpen(); }

bool vgaWindowKeyPending() { return screenWindowKeyPending(); }

int vgaWindowReadKey() { return screenWindowReadKey(); }

}  // namespace platform
