#pragma once
// The trial screen of a mode: the card's bank routine, the mode, a test palette, then the
// screen filled line by line with bands of colours that change from line to line. A key
// stops the filling, a further key ends the test; the text mode comes back.
#include <cstdint>

#include "videosetup/setup_state.h"

namespace videosetup {

void showModeTrial(SetupState& state, const ModeEntry& mode);

enum class ModeTrialEnd { Filled, StoppedByKey, ModeRefused };
// The test screen up to the end of the filling (a key that stops it is read); nothing is drawn
// when the card's BIOS does not take the mode.
ModeTrialEnd drawModeTrial(SetupState& state, const ModeEntry& mode);

// The value written at (x, y) in the class's pixel format.
std::uint32_t trialPatternPixel(int colourClass, int x, int y);

}  // namespace videosetup
