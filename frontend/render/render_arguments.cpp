/*
 * Builds the renderer's argument list from the settings, leaving out options whose value is
 * outside the tested range.
 */
#include "frontend/render/render_arguments.h"

namespace frontend {

std::vector<std::string> renderArguments(const RenderSettings& settings, const std::string& scene,
                                         bool continueRender) {
  std::vector<std::string> arguments = {"-Z"};
  const auto add = [&](std::initializer_list<std::string> words) {
    arguments.insert(arguments.end(), words.begin(), words.end());
  };
  if (settings.width > 0 && settings.height > 0)
    add({"-i", std::to_string(settings.width), std::to_string(settings.height)});
  if (settings.antialias >= 0 && settings.antialias <= 3) add({"-a", std::to_string(settings.antialias)});
  add({"-f", std::to_string(settings.format)});
  // Zero or less means no option is passed, so the renderer's own value applies.
  if (settings.depthLimit > 0) add({"-d", std::to_string(settings.depthLimit)});
  if (settings.objectsPerEnvelope > 0) add({"-e", std::to_string(settings.objectsPerEnvelope)});
  // These four switch a feature off, so they are passed when the setting is false; the next three
  // are passed when theirs is true. With everything else unset, 320 x 200, antialias 2 and format
  // 2 give -Z -i 320 200 -a 2 -f 2 and the scene.
  if (!settings.shadows) add({"-O"});
  if (!settings.reflections) add({"-X"});
  if (!settings.refractions) add({"-R"});
  if (!settings.textures) add({"-T"});
  if (settings.greyPreview) add({"-g"});
  if (settings.noGraphicsPreview) add({"-v"});
  if (settings.noReport) add({"-r"});
  if (settings.lineRange) add({"-l", std::to_string(settings.firstLine), std::to_string(settings.lastLine)});
  if (continueRender) add({"-c"});
  arguments.push_back(scene);
  return arguments;
}

}  // namespace frontend
