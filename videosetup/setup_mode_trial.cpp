/*
 * Shows a test picture in a video mode and returns to the text mode. showModeTrial calls
 * drawModeTrial, which selects the card, sets the mode, loads a palette where the mode needs one
 * and writes the pixels given by trialPatternPixel line by line. The result tells whether the mode
 * was refused, and so whether to wait for a further key. The steps share state.video, and without
 * a machine in it nothing is done.
 */
#include "videosetup/setup_mode_trial.h"

#include <array>

#include "platform/keyboard.h"
#include "platform/card/pc_video.h"
#include "videocard/pixel_writers.h"
#include "videocard/set_mode.h"

namespace videosetup {
using namespace videocard;

namespace {

constexpr int kBandWidth = 16;

// The 16 colours of the EGA palette, six bits per channel.
constexpr std::array<std::uint8_t, 16 * 3> kSixteenColours = {
    0,  0,  0,  0,  0,  42, 0,  42, 0,  0,  42, 42, 42, 0,  0,  42, 0,  42, 42, 21, 0,  42, 42, 42,
    21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63};

// 256 colours as 3-3-2 red, green, blue.
std::array<std::uint8_t, 256 * 3> paletteOf256() {
  std::array<std::uint8_t, 256 * 3> rgb{};
  for (int index = 0; index < 256; ++index) {
    // The DAC takes 0 to 63 per channel: three bits times 9 and two bits times 21 both reach 63.
    // Index 0xE0 has red 7, green 0 and blue 0, and becomes 63, 0, 0.
    rgb[index * 3] = static_cast<std::uint8_t>(((index >> 5) & 7) * 9);
    rgb[index * 3 + 1] = static_cast<std::uint8_t>(((index >> 2) & 7) * 9);
    rgb[index * 3 + 2] = static_cast<std::uint8_t>((index & 3) * 21);
  }
  return rgb;
}

void loadTestPalette(VideoCardState& video, int colourClass) {
  if (colourClass == kColour16) {
    // With the registers set to identity, pixel value n shows DAC entry n. The direct colour
    // classes load nothing, as their pixels hold the colour itself.
    setIdentityPaletteRegisters(video);
    loadDacColours(video, 0, kSixteenColours);
  } else if (colourClass == kColour256) {
    const std::array<std::uint8_t, 256 * 3> rgb = paletteOf256();
    loadDacColours(video, 0, rgb);
  }
}

ModeTrialEnd fillTestPattern(VideoCardState& video, const ModeEntry& mode) {
  for (int y = 0; y < mode.height; ++y) {
    for (int x = 0; x < mode.width; ++x) writePixel(video, x, y, trialPatternPixel(mode.colourClass, x, y));
    platform::presentVideo(*video.machine);  // the lines show as they come
    // Keys are polled once a line, so the picture stops after a whole line. Reading the key takes
    // it off the queue; otherwise it would also count as the key that ends the test.
    if (platform::keyPending()) {
      platform::readKey();
      return ModeTrialEnd::StoppedByKey;
    }
  }
  return ModeTrialEnd::Filled;
}

}  // namespace

std::uint32_t trialPatternPixel(int colourClass, int x, int y) {
  const int band = x / kBandWidth;
  // The level rises by 32 a band and 8 a line and wraps at 256. At (20, 3) the band is 1, the
  // level 32 + 24 = 56 and the channel green; the 16-bit format then gives (56 >> 2) << 5 = 448.
  const std::uint32_t level = static_cast<std::uint32_t>(band * 32 + y * 8) & 0xFF;
  const std::uint32_t red = band % 3 == 0 ? level : 0;
  const std::uint32_t green = band % 3 == 1 ? level : 0;
  const std::uint32_t blue = band % 3 == 2 ? level : 0;
  switch (colourClass) {
    case kColour16: return static_cast<std::uint32_t>(band + y) & 0x0F;
    case kColour256: return static_cast<std::uint32_t>(band + y) & 0xFF;
    case kColourHigh15: return (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
    case kColourHigh16: return (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
    default: return red << 16 | green << 8 | blue;
  }
}

ModeTrialEnd drawModeTrial(SetupState& state, const ModeEntry& mode) {
  if (state.video.machine == nullptr) return ModeTrialEnd::ModeRefused;
  selectCard(state.video, mode.card);
  if (!setMode(state.video, mode)) return ModeTrialEnd::ModeRefused;
  loadTestPalette(state.video, mode.colourClass);
  return fillTestPattern(state.video, mode);
}

void showModeTrial(SetupState& state, const ModeEntry& mode) {
  if (state.video.machine == nullptr) return;
  if (drawModeTrial(state, mode) != ModeTrialEnd::ModeRefused) platform::readKey();
  // The text mode is set after a refused mode as well; only a missing machine skips it.
  setTextMode(state.video);
}

}  // namespace videosetup
