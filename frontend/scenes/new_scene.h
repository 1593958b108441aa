#pragma once
// A new scene from a short template: the template's first comment line (its description)
// becomes the user's, and the script is written in the scene folder under a name of its own;
// an existing scene is never overwritten.
#include <string>

namespace frontend {

// A name the package takes for a file (DOS 8.3): 1 to 8 letters, digits, "_" or "-", not
// starting with "-". Returns it in lower case, or empty when it is not such a name.
std::string newSceneName(const std::string& typed);

// The template with its first comment line replaced by "// " + description (UTF-8); a template
// without one gets it in front.
std::string fillTemplate(const std::string& templateText, const std::string& descriptionUtf8);

enum class NewSceneResult { written, badName, exists, cannotWrite };
NewSceneResult writeNewScene(const std::string& sceneFolder, const std::string& name, const std::string& text);

}  // namespace frontend
