#pragma once
// Codes of the keys the programs name: ordinary keys are their byte, extended keys the scan
// code x 256.

namespace platform {

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyCtrlC = 3;
constexpr int kKeySpace = 32;
constexpr int kKeyF1 = 0x3B00;
constexpr int kKeyF2 = 0x3C00;
constexpr int kKeyF3 = 0x3D00;
constexpr int kKeyF4 = 0x3E00;
constexpr int kKeyF5 = 0x3F00;
constexpr int kKeyF6 = 0x4000;
constexpr int kKeyF7 = 0x4100;
constexpr int kKeyF10 = 0x4400;
constexpr int kKeyHome = 0x4700;
constexpr int kKeyUp = 0x4800;
constexpr int kKeyPageUp = 0x4900;
constexpr int kKeyLeft = 0x4B00;
constexpr int kKeyRight = 0x4D00;
constexpr int kKeyEnd = 0x4F00;
constexpr int kKeyDown = 0x5000;
constexpr int kKeyPageDown = 0x5100;
constexpr int kKeyInsert = 0x5200;
constexpr int kKeyDelete = 0x5300;
// A click of the mouse's left button where the terminal reports it (platform/terminal/terminal_mouse.h).
constexpr int kKeyMouseClick = 0xFF00;

}  // namespace platform
