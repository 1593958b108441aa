#pragma once
// The mouse driver's presence (int 33h function 0). On Linux a setting: present unless changed.

namespace platform {

bool mousePresent();
void setMousePresent(bool present);

}  // namespace platform
