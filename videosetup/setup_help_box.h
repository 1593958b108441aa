#pragma once
// The help box of F1: the keys of every window, and the extra key of the active one. Any key
// closes it.
#include "videosetup/setup_state.h"

namespace videosetup {

void showHelpBox(SetupWindow active);

}  // namespace videosetup
