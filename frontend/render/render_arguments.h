#pragma once
// The renderer's command line for one render from the form's settings: "-Z" first (the digit
// base of "-a" depends on it), the options, the scene name last. Each option is its own
// argument; nothing passes through a shell.
#include <string>
#include <vector>

#include "frontend/session/render_settings.h"

namespace frontend {

std::vector<std::string> renderArguments(const RenderSettings& settings, const std::string& scene,
                                         bool continueRender);

}  // namespace frontend
