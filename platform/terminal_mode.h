#pragma once
// The terminal's line mode around a hand-over: the keyboard keeps the terminal in raw mode
// while a program runs, and a program started in its place must find it as the user's shell
// left it, or it would keep raw mode as the one to restore at its own end.

namespace platform {

// Line input with echo again on a terminal standard input (nothing otherwise). The keyboard
// of this process still restores its own saved mode at exit.
void restoreLineMode();

}  // namespace platform
