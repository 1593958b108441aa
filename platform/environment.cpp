/*
 * Splits an assignment at its first "=", so "A=b=c" sets A to "b=c".
 */
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

bool putEnvironment(const char* assignment) {
  const char* equals = std::strchr(assignment, '=');
  if (!equals || equals == assignment) return false;
  const std::string name(assignment, equals);
  // setenv replaces an existing value and copies both strings, so the caller may reuse its buffer.
  return setenv(name.c_str(), equals + 1, 1) == 0;
}

const char* environmentValue(const char* name) { return std::getenv(name); }

}  // namespace platform
