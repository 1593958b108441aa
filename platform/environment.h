#pragma once
// The process environment.

namespace platform {

// Puts "NAME=value" into the environment of this process (and of programs it starts).
// False when the text holds no "=" or the name is empty.
bool putEnvironment(const char* assignment);
const char* environmentValue(const char* name);  // null when the variable is not set

}  // namespace platform
