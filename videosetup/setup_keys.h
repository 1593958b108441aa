#pragma once
// The editor's keys, dispatched through one table by the active window.
#include "platform/key_codes.h"
#include "videosetup/setup_state.h"

namespace videosetup {

// The editor names its keys by the platform's codes.
using platform::kKeyCtrlC;
using platform::kKeyBackspace;
using platform::kKeyEnter;
using platform::kKeyEscape;
using platform::kKeySpace;
using platform::kKeyF1;
using platform::kKeyUp;
using platform::kKeyLeft;
using platform::kKeyRight;
using platform::kKeyDown;
using platform::kKeyInsert;
using platform::kKeyDelete;

// Runs one key: the active window's own keys first, then the keys of every window, then the
// window's other-key action (the test screen in the modes of the card).
void handleEditorKey(SetupState& state, int key);

}  // namespace videosetup
