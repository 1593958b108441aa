/*
 * Builds the list of scenes from the folders the renderer searches. sceneSearchFolders gives the
 * folders in order, and listScenes walks them, keeps the first script found under each name, reads
 * its description and looks for its newest picture. The folder order therefore decides which
 * script stands for a name, and the list is sorted for display only after the last folder.
 */
#include "frontend/scenes/scene_catalog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>

#include "platform/codepage.h"

namespace frontend {

namespace fs = std::filesystem;

namespace {

constexpr int kDescriptionLines = 20;  // a description stands at the top of the script

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// accented bytes would be where char is signed.
std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A name the renderer takes as a scene: not an option, no blank.
bool renderableName(const std::string& name) {
  if (name.empty() || name[0] == '-') return false;
  return name.find_first_of(" \t\"") == std::string::npos;
}

}  // namespace

std::vector<std::string> sceneSearchFolders(const std::vector<std::string>& environmentNames,
                                            const char* kaleidVariable) {
  std::vector<std::string> folders = {"."};
  for (std::size_t index = 0; index < 5 && !environmentNames.empty(); ++index)
    folders.push_back(environmentNames[std::min(index, environmentNames.size() - 1)]);
  if (kaleidVariable) {
    std::string text = kaleidVariable;
    std::size_t start = 0;
    // The limit of 32 counts the folders already in the list. Empty pieces are skipped, so
    // "/a;;/b" adds two folders; without a further ";" the end is the text's length and the loop
    // stops after that piece.
    while (start <= text.size() && folders.size() < 32) {
      const std::size_t end = std::min(text.find(';', start), text.size());
      if (end > start) folders.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  return folders;
}

// Blank lines and statements are passed over but count towards the limit. A file that cannot be
// opened gives an empty description.
std::string sceneDescription(const std::string& scriptPath) {
  std::ifstream in(scriptPath, std::ios::binary);
  std::string line;
  for (int count = 0; count < kDescriptionLines && std::getline(in, line); ++count) {
    // The UTF-8 mark is not a blank, so left in place it would hide a "//" on the first line.
    if (count == 0 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line.compare(first, 2, "//") != 0) continue;
    std::string text = line.substr(first + 2);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
    // Slashes are skipped with the blanks, so a ruler such as "// ///" holds no text and the
    // search goes on to the next line.
    const std::size_t start = text.find_first_not_of(" \t/");
    if (start == std::string::npos) continue;
    text = text.substr(start);
    // Text that is not valid UTF-8 is taken to be in code page 437 already and is returned
    // unchanged.
    return platform::isUtf8Text(text) ? platform::utf8ToCp437(text) : text;
  }
  return {};
}

const std::vector<std::string>& pictureExtensions() {
  static const std::vector<std::string> extensions = {".tga", ".gif", ".tif", ".pcx", ".ras", ".raw", ".kld", ".png"};
  return extensions;
}

std::vector<SceneEntry> listScenes(const std::vector<std::string>& folders, const std::string& pictureFolder) {
  std::vector<SceneEntry> scenes;
  std::set<std::string> seen;
  for (const std::string& folder : folders) {
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? "." : folder, error);
    // A folder that is missing or cannot be read is passed over; the others are still listed.
    if (error) continue;
    std::vector<fs::path> scripts;
    for (const fs::directory_entry& entry : entries) {
      const fs::path& path = entry.path();
      if (lowered(path.extension().string()) != ".art" || !entry.is_regular_file(error)) continue;
      scripts.push_back(path);
    }
    // A directory is read in no fixed order. Sorting makes the choice between "a.art" and "a.ART",
    // which share a name, the same each time: "a.ART" comes first.
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& path : scripts) {
      const std::string name = path.stem().string();
      // Names are compared with their case, so "Miroirs" and "miroirs" are two scenes. The first
      // insertion wins, which is why the folders must come in search order.
      if (!renderableName(name) || !seen.insert(name).second) continue;
      SceneEntry scene;
      scene.name = name;
      scene.path = path.string();
      scene.description = sceneDescription(scene.path);
      for (const std::string& extension : pictureExtensions()) {
        const fs::path picture = fs::path(pictureFolder) / (name + extension);
        const auto time = fs::last_write_time(picture, error);
        if (error || !fs::is_regular_file(picture, error)) continue;
        // The comparison is strict: of two pictures with the same time, the one whose extension
        // comes first in pictureExtensions is kept.
        if (!scene.hasPicture || time > scene.pictureTime) {
          scene.hasPicture = true;
          scene.pictureTime = time;
          scene.picturePath = picture.string();
        }
      }
      scenes.push_back(scene);
    }
  }
  // Case is ignored first; the plain comparison then settles names that differ in case alone, so
  // the order does not depend on the folders.
  std::sort(scenes.begin(), scenes.end(), [](const SceneEntry& a, const SceneEntry& b) {
    const std::string left = lowered(a.name), right = lowered(b.name);
    return left != right ? left < right : a.name < b.name;
  });
  return scenes;
}

std::string pictureDateText(fs::file_time_type time) {
  // The file clock may count from another epoch than the system clock, so the time is carried over
  // by its distance from now.
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      time - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

}  // namespace frontend
