// Showing the simulated card's graphics screen in the shared window: the frame is built from
// video memory through the palette registers and the DAC, as the card's display would show it.
#include <cstdint>
#include <vector>

#include "platform/card/pc_video_state.h"
#include "platform/screen_window.h"

namespace platform {

namespace {

// The machine whose screen the window shows (one at a time, like the one monitor).
struct VideoPresenter {
  // Borrowed, not owned. It is set once openScreenWindow has succeeded and cleared by stopShowing,
  // so forgetPresentedVideo has to run before a shown machine is destroyed.
  VideoMachine* shown = nullptr;
  // Kept between refreshes so that a frame of the same size reuses its storage.
  std::vector<std::uint32_t> frame;
};

VideoPresenter& presenter() {
  static VideoPresenter state;
  return state;
}

std::uint32_t argb(int red, int green, int blue) {
  return 0xff000000u | static_cast<std::uint32_t>(red) << 16 |
         static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue);
}

// Scales levels of 0 to 63 up to 0 to 255, rounding down: 63 gives 255 and 32 gives 129.
std::uint32_t dacArgb(const DacColour& entry) {
  return argb(entry.red * 255 / 63, entry.green * 255 / 63, entry.blue * 255 / 63);
}

std::uint32_t pixelArgb(const VideoMachine& machine, std::uint32_t value) {
  switch (machine.mode.bitsPerPixel) {
    case 4:
      // Two lookups: the pixel picks one of 16 attribute registers, whose low six bits pick the
      // DAC entry. The masks keep both indexes in range whatever the registers hold.
      return dacArgb(machine.dac[machine.attribute[value & 0x0f] & 0x3f]);
    case 8:
      return dacArgb(machine.dac[value & machine.pelMask & 0xff]);
    case 15:
      return argb(((value >> 10) & 31) * 255 / 31, ((value >> 5) & 31) * 255 / 31,
                  (value & 31) * 255 / 31);
    // Green has six bits here, hence its own divisor: 0x07e0 gives 63 and so a full 255.
    case 16:
      return argb(((value >> 11) & 31) * 255 / 31, ((value >> 5) & 63) * 255 / 63,
                  (value & 31) * 255 / 31);
    default:
      return 0xff000000u | (value & 0xffffff);
  }
}

// Small modes are enlarged: 320 wide becomes 960, 512 becomes 1024, and 640 stays as it is.
int windowScale(int width) { return width <= 320 ? 3 : width <= 512 ? 2 : 1; }

void buildFrame(const VideoMachine& machine, std::vector<std::uint32_t>& frame) {
  const int width = machine.mode.width, height = machine.mode.height;
  // Starting from opaque black means a disabled screen comes out black instead of keeping the
  // previous picture.
  frame.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xff000000u);
  if (!screenEnabled(machine)) return;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      frame[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)] = pixelArgb(machine, readPixel(machine, x, y));
}

}  // namespace

// Gives an empty vector in a text mode or without a width. It leaves the presenter and the changed
// flag alone, so taking an image never costs the window a redraw.
std::vector<std::uint32_t> screenImage(const VideoMachine& machine) {
  std::vector<std::uint32_t> image;
  if (!machine.mode.text && machine.mode.width > 0) buildFrame(machine, image);
  return image;
}

namespace {

void refreshShownMachine(bool force) {
  VideoPresenter& state = presenter();
  VideoMachine* machine = state.shown;
  // Returning here leaves the changed flag set, so a change that comes too early is drawn by a
  // later call.
  if (!machine || !screenRedrawDue(force)) return;
  if (machine->changed || force) {
    buildFrame(*machine, state.frame);
    showScreenFrame(state.frame.data());
  }
  machine->changed = false;
  readScreenWindowEvents();
}

void stopShowing(VideoMachine& machine) {
  VideoPresenter& state = presenter();
  if (state.shown != &machine) return;
  // The callback's address doubles as the window's owner mark: the same function is given on
  // opening, in the ownership checks and here.
  closeScreenWindow(refreshShownMachine);
  state.shown = nullptr;
}

}  // namespace

void presentVideo(VideoMachine& machine) {
  if (machine.memoryOnly || machine.mode.text || machine.mode.width <= 0) {
    stopShowing(machine);
    return;
  }
  VideoPresenter& state = presenter();
  // A machine not shown before, or a window since taken over by another owner, needs a full redraw
  // even if video memory has not changed. That is why this value is later passed as force.
  const bool resized = state.shown != &machine || !screenWindowOwnedBy(refreshShownMachine);
  if (resized || machine.modeChanged) {
    if (!openScreenWindow(machine.mode.width, machine.mode.height, windowScale(machine.mode.width),
                          refreshShownMachine))
      return;
    // Recorded only once the window is open. After a failure modeChanged stays set, so the next
    // call tries again.
    state.shown = &machine;
    machine.modeChanged = false;
  }
  refreshShownMachine(resized);
}

bool presentVideoNow(VideoMachine& machine) {
  presentVideo(machine);
  // presentVideo reports nothing, so its outcome is read from the shared state: a machine in text
  // mode, for example, is no longer shown and gives false.
  if (presenter().shown != &machine || !screenWindowOwnedBy(refreshShownMachine)) return false;
  refreshShownMachine(true);
  return true;
}

void forgetPresentedVideo(VideoMachine& machine) { stopShowing(machine); }

}  // namespace platform
