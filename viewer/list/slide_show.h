#pragma once
namespace viewer {

// The slide show: the chosen entries in the order of their slide numbers, without controls,
// selection box or panning, with the slide pause between pictures; in continuous mode it
// starts again at number 1.
struct ViewerState;

// The longest gap after which the pause is no longer waited for.
constexpr long long kLongestPauseGapSeconds = 120;

// Index of the entry with the slide number, -1 when there is none.
int entryWithSlideNumber(const ViewerState& state, int number);

// Runs the show over the chosen entries (nothing when none has number 1). Continuous mode is
// `ListOptions` 0x0040 and is cleared afterwards; the options and controls are as before.
void runSlideShow(ViewerState& state);

}  // namespace viewer
