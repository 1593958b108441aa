#pragma once
// The renderer's command line: options into RenderOptions and the override values.
#include <cstdint>

#include "renderer/runtime/run_state.h"

namespace renderer {

// Reads the arguments after the program name from left to right and returns the scene name
// (the last argument not starting with "-"), "" when there is none. An option whose values
// are missing at the end of the line keeps its default.
const char* parseCommandLine(int argc, const char* const argv[], RenderOptions& options,
                             CommandOverrides& overrides);

// A number the way atoi reads it: blanks, an optional sign, decimal digits, the rest ignored;
// a non-number gives 0. Values beyond 32 bits are held at the nearest limit.
std::int32_t argumentNumber(const char* text);

// The anti-aliasing mode for the first character of the -a value, -1 when it names none.
std::int32_t antialiasFromDigit(char digit, bool launcherMode);

}  // namespace renderer
