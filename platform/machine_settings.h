#pragma once
// The machine settings that stand for the DOS machine's answers, read once at start from the
// environment, the way the simulated video card is chosen:
//   KALEID_DOS_VERSION  major.minor, e.g. 4.01 (default 6.22)
//   KALEID_PROCESSOR    the launcher's processor code 0..9, e.g. 3 for an 80286 (default 9)
//   KALEID_MOUSE        0 without a mouse, 1 with one (default 1)
// A value that does not read as one of these leaves its default.

namespace platform {

void readMachineSettings();

}  // namespace platform
