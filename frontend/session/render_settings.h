#pragma once
// The render options of the form, remembered between sessions in a small file of the front
// end's own ("frontal.cfg" in the package folder): one "name=value" line each. A missing file
// gives the defaults; a damaged line keeps its default and is noted.
#include <string>
#include <vector>

namespace frontend {

struct RenderSettings {
  int width = 0, height = 0;  // 0 0: the script's own size
  int antialias = -1;         // -1: the script's; 0 nul, 1 rapide, 2 soigné, 3 récursif
  int format = 2;             // the renderer's -f value
  int depthLimit = 0;         // 0: the script's
  int objectsPerEnvelope = 0; // 0: the script's
  bool shadows = true, reflections = true, refractions = true, textures = true;
  bool greyPreview = false;
  bool noGraphicsPreview = false;
  bool noReport = false;
  bool lineRange = false;
  int firstLine = 0, lastLine = 0;
  std::string lastScene;  // the scene chosen last, where the list opens
};

constexpr char kSettingsFileName[] = "frontal.cfg";

// The formats the renderer writes, in the form's order: -f value, name shown, extension.
struct PictureFormat {
  int value;
  const char* name;
  const char* extension;
};
const std::vector<PictureFormat>& pictureFormats();
const PictureFormat* pictureFormatOf(int value);  // null for a value the renderer does not write

std::string settingsText(const RenderSettings& settings);
// Fills `settings` from the text; returns the names of the lines that could not be used.
std::vector<std::string> parseSettings(const std::string& text, RenderSettings& settings);

RenderSettings readSettingsFile(const std::string& path, std::vector<std::string>& notes);
bool writeSettingsFile(const std::string& path, const RenderSettings& settings);

}  // namespace frontend
