#pragma once
// The scenes a user can render: the .art scripts of the scene folder and of the rest of the
// renderer's search list, one entry per name (the one the renderer would find first), sorted by
// name, each with the first comment line of its script and the date of its last picture.
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

struct SceneEntry {
  std::string name;         // without ".art"
  std::string path;         // the script
  std::string description;  // code page 437, empty when the script has no comment line
  bool hasPicture = false;
  std::string picturePath;  // the newest picture of the scene in the picture folder
  std::filesystem::file_time_type pictureTime{};
};

// The folders the renderer searches, in its order: the current directory, the first five names
// of kaleid.env (the last one repeated when fewer), then the KALEID variable's folders (";").
std::vector<std::string> sceneSearchFolders(const std::vector<std::string>& environmentNames,
                                            const char* kaleidVariable);

// The first comment line ("// ...") of a script among its first lines, in code page 437
// (a script in UTF-8 is converted).
std::string sceneDescription(const std::string& scriptPath);

std::vector<SceneEntry> listScenes(const std::vector<std::string>& folders, const std::string& pictureFolder);

// The picture files a scene's render leaves in the picture folder, by extension.
const std::vector<std::string>& pictureExtensions();

// "31/12/2026 11:05", local time.
std::string pictureDateText(std::filesystem::file_time_type time);

}  // namespace frontend
