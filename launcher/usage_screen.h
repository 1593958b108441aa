#pragma once
namespace launcher {

// The usage screen of "kaleid ?": the command line and its options, written straight into the
// text screen's cells, the cursor left on row 19, column 1.

void showUsageScreen();

}  // namespace launcher
