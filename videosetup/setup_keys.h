#pragma once
// The editor's keys, dispatched through one table by the active window.
#include "videosetup/setup_state.h"

constexpr int kKeyCtrlC = 3;
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyF1 = 59 * 256;
constexpr int kKeyUp = 72 * 256;
constexpr int kKeyLeft = 75 * 256;
constexpr int kKeyRight = 77 * 256;
constexpr int kKeyDown = 80 * 256;
constexpr int kKeyInsert = 82 * 256;
constexpr int kKeyDelete = 83 * 256;

// Runs one key: the active window's own keys first, then the keys of every window, then the
// window's other-key action (the test screen in the modes of the card).
void handleEditorKey(SetupState& state, int key);
