/*
 * Keeps one process-wide flag that stands for the mouse driver's answer.
 */
#include "platform/mouse.h"

namespace platform {

namespace {
bool present = true;
}

bool mousePresent() { return present; }
void setMousePresent(bool isPresent) { present = isPresent; }

}  // namespace platform
