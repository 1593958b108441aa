#pragma once
// The mouse where the terminal reports it (xterm mouse reporting): a click of the left button
// arrives among the keys as kKeyMouseClick, its cell kept here; the wheel arrives as the
// Up and Down keys. Elsewhere (a pipe, a terminal that reports no mouse) the keys are alone.

namespace platform {

// Asks the terminal for click reports when standard input and output are a terminal of a kind
// that gives them (by TERM); they stop by themselves at the end of the process.
void startMouseReporting();
// Before another program takes the terminal, and at the end.
void stopMouseReporting();
bool mouseReporting();

struct MouseClick {
  int column = -1;  // 0-based cell of the click
  int row = -1;
};
MouseClick lastMouseClick();
void noteMouseClick(int column, int row);

}  // namespace platform
