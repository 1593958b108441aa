#pragma once
// The test screen of a mode: the card's bank routine, the mode, a test palette, then the
// screen filled line by line with bands of colours that change from line to line. A key
// stops the filling, a further key ends the test; the text mode comes back.
#include <cstdint>

#include "videosetup/setup_state.h"

void showTestScreen(SetupState& state, const ModeEntry& mode);

// The value written at (x, y) in the class's pixel format.
std::uint32_t testPatternPixel(int colourClass, int x, int y);
