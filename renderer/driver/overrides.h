#pragma once
// The command line's values over the script's picture settings, applied after parsing.
#include <cstdint>

#include "renderer/runtime/run_state.h"

namespace renderer {

// The script values the overrides can replace (a copy of the environment's fields).
struct PictureSettings {
  std::int32_t width = 0, height = 0;
  std::int32_t firstLine = 0, lastLine = 0;
  std::int32_t depthLimit = 0;
  std::int32_t objectsPerEnvelope = 0;
  std::int32_t antialias = 0;
};

// -i (a last line at the old height follows the new height), -l, -d, -e, -a; each only when
// the command line gave a usable value.
void applyCommandOverrides(const CommandOverrides& overrides, PictureSettings& settings);

}  // namespace renderer
