#pragma once
// Declaring a mode of the current card (key P): five questions in a box; once all are
// answered the entry takes the first free slot of the table (the last one when none is free)
// and joins the selected list.
#include <optional>

#include "videosetup/setup_state.h"

namespace videosetup {

void declareMode(SetupState& state);

// Bytes per line of a mode as the built-in entries of its class have them.
int bytesPerLineOf(int colourClass, int width);

// Reads a decimal answer of up to five digits echoed from (column, row): Backspace takes the
// last digit back, Enter ends it. An empty answer, or Esc, gives nothing.
std::optional<int> readDecimalAnswer(int column, int row, unsigned char attribute);

}  // namespace videosetup
