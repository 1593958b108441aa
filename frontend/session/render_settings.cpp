/*
 * Converts RenderSettings to and from "name=value" text and keeps that text in a file.
 * settingsText and parseSettings must agree on the names, the order of numbers within a line and
 * the accepted ranges, or a saved value comes back as damaged. parseSettings judges each line by
 * itself and changes a field only when its line is good, so readSettingsFile can start from the
 * defaults and return whatever mix results. Scene names pass the same test on the way out and on
 * the way in.
 */
#include "frontend/session/render_settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace frontend {

namespace {

// Takes the whole text or nothing, and `value` is written only on success; callers rely on this to
// pass a settings field directly. The empty text needs its own test, because strtol would give 0
// with `end` at the terminator. An overflowing number comes back as the limit of long and falls
// outside the range.
bool readInteger(const std::string& text, long low, long high, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (!end || *end != '\0' || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

// On false, `values` may hold the words read so far, so callers look at it only after a true
// result. "160" with a count of 2 gives one value and fails.
bool readIntegers(const std::string& text, long low, long high, std::vector<int>& values, std::size_t count) {
  std::istringstream words(text);
  std::string word;
  values.clear();
  while (words >> word) {
    int value = 0;
    if (!readInteger(word, low, high, value)) return false;
    values.push_back(value);
  }
  return values.size() == count;
}

bool readFlag(const std::string& text, bool& flag) {
  if (text == "0" || text == "1") {
    flag = text == "1";
    return true;
  }
  return false;
}

// A scene name as the list shows it: no folder, no blank, no option sign.
bool plainSceneName(const std::string& name) {
  // The 64-byte limit also keeps the text made by settingsText within its buffer.
  if (name.empty() || name.size() > 64 || name[0] == '-') return false;
  for (char c : name)
    if (c == '/' || c == ' ' || c == '\t' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

// Built once and kept for the life of the program, so the pointers pictureFormatOf returns stay
// valid.
const std::vector<PictureFormat>& pictureFormats() {
  static const std::vector<PictureFormat> formats = {
      {1, ".KLD (Kaleid)", ".kld"}, {2, ".TGA (Targa)", ".tga"}, {4, ".RAW (rvb)", ".raw"},
      {5, ".RAS (SunRaster)", ".ras"}, {6, ".PCX", ".pcx"}, {7, ".TIF", ".tif"}, {8, ".GIF (87a)", ".gif"},
      {9, ".PNG", ".png"}};
  return formats;
}

const PictureFormat* pictureFormatOf(int value) {
  for (const PictureFormat& format : pictureFormats())
    if (format.value == value) return &format;
  return nullptr;
}

// A scene name that is not plain is written as empty: a line break in it, for instance, would
// start another settings line. The flags are bool and reach %d promoted to int.
std::string settingsText(const RenderSettings& s) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "# Reglages du frontal Kaleid, ecrits par le frontal\n"
                "taille=%d %d\nanti_crenelage=%d\nformat=%d\nprofondeur=%d\nenveloppe=%d\n"
                "ombres=%d\nreflexions=%d\nrefractions=%d\ntextures=%d\n"
                "apercu_gris=%d\nsans_apercu=%d\nsans_rapport=%d\nlignes=%d %d %d\nscene=%s\n",
                s.width, s.height, s.antialias, s.format, s.depthLimit, s.objectsPerEnvelope, s.shadows,
                s.reflections, s.refractions, s.textures, s.greyPreview, s.noGraphicsPreview, s.noReport,
                s.lineRange, s.firstLine, s.lastLine, plainSceneName(s.lastScene) ? s.lastScene.c_str() : "");
  return text;
}

// `settings` must hold the wanted defaults on entry, since a refused line leaves its field as it
// was. When a name is repeated, the last good line wins.
std::vector<std::string> parseSettings(const std::string& text, RenderSettings& settings) {
  std::vector<std::string> damaged;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      // There is no name to report here, so the start of the line stands for it, cut to keep the
      // note short.
      damaged.push_back(line.substr(0, 20));
      continue;
    }
    const std::string name = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    RenderSettings& s = settings;
    std::vector<int> numbers;
    bool good = true;
    if (name == "taille") {
      // Both sizes are zero or neither is: "0 100" is refused, as it would be neither the script's
      // own size nor a full one. The count is checked first, so numbers[1] exists when it is read.
      good = readIntegers(value, 0, 32767, numbers, 2) && ((numbers[0] == 0) == (numbers[1] == 0));
      if (good) s.width = numbers[0], s.height = numbers[1];
    } else if (name == "anti_crenelage") {
      good = readInteger(value, -1, 3, s.antialias);
    } else if (name == "format") {
      // Read into a local because the range alone does not settle it: 3 lies within 1 to 99 but
      // has no entry in pictureFormats, and must not reach the settings.
      int format = 0;
      good = readInteger(value, 1, 99, format) && pictureFormatOf(format);
      if (good) s.format = format;
    } else if (name == "profondeur") {
      good = readInteger(value, 0, 1000, s.depthLimit);
    } else if (name == "enveloppe") {
      good = readInteger(value, 0, 1000, s.objectsPerEnvelope);
    } else if (name == "ombres") {
      good = readFlag(value, s.shadows);
    } else if (name == "reflexions") {
      good = readFlag(value, s.reflections);
    } else if (name == "refractions") {
      good = readFlag(value, s.refractions);
    } else if (name == "textures") {
      good = readFlag(value, s.textures);
    } else if (name == "apercu_gris") {
      good = readFlag(value, s.greyPreview);
    } else if (name == "sans_apercu") {
      good = readFlag(value, s.noGraphicsPreview);
    } else if (name == "sans_rapport") {
      good = readFlag(value, s.noReport);
    } else if (name == "lignes") {
      // The first line may not come after the last even when the range is switched off; the
      // default "0 0 0" passes.
      good = readIntegers(value, 0, 32767, numbers, 3) && numbers[0] <= 1 && numbers[1] <= numbers[2];
      if (good) s.lineRange = numbers[0] == 1, s.firstLine = numbers[1], s.lastLine = numbers[2];
    } else if (name == "scene") {
      // Empty is good, being what settingsText writes when no scene was chosen.
      good = value.empty() || plainSceneName(value);
      if (good) s.lastScene = value;
    } else {
      good = false;
    }
    if (!good) damaged.push_back(name);
  }
  return damaged;
}

RenderSettings readSettingsFile(const std::string& path, std::vector<std::string>& notes) {
  RenderSettings settings;
  std::error_code error;
  // No note for a missing file: before the first save this is the normal state.
  if (!std::filesystem::exists(path, error)) return settings;
  std::ifstream in(path, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(path, error) ||
      std::filesystem::file_size(path, error) > 16 * 1024) {
    notes.push_back(std::string("Réglages ") + kSettingsFileName + " illisibles : valeurs par défaut.");
    return settings;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  // Good lines have already been applied when the note is made, and the note names only the first
  // damaged one.
  const std::vector<std::string> damaged = parseSettings(contents.str(), settings);
  if (!damaged.empty())
    notes.push_back(std::string("Réglages ") + kSettingsFileName + " en partie endommagés : \"" + damaged[0] +
                    "\" et suivants pris par défaut.");
  return settings;
}

bool writeSettingsFile(const std::string& path, const RenderSettings& settings) {
  // Written beside and renamed, so that a cut leaves the old settings whole.
  const std::string temporary = path + ".nouveau";
  {
    // The inner block closes the stream before the rename. The flush brings out a write error
    // while the old file is still untouched, and the incomplete temporary file is then removed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << settingsText(settings);
    if (!out.flush()) {
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code error;
  // The temporary name is the path with a suffix, so both lie in the same folder, and the rename
  // replaces an existing file.
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace frontend
