/*
 * Turns what the user typed into a scene name, puts the description into a template and creates
 * the script on disk. A caller takes the name from newSceneName and the text from fillTemplate,
 * then hands both to writeNewScene, which checks the name again before it builds a path from it.
 */
#include "frontend/scenes/new_scene.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace frontend {

std::string newSceneName(const std::string& typed) {
  std::string name;
  for (char c : typed) {
    // Bytes from 0x80 up are refused even where the locale counts them as letters. Dots and
    // slashes are refused too, so a name can neither bring its own extension nor lead to another
    // folder.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') || static_cast<unsigned char>(c) >= 0x80)
      return {};
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (name.empty() || name.size() > 8 || name[0] == '-') return {};
  return name;
}

std::string fillTemplate(const std::string& templateText, const std::string& descriptionUtf8) {
  std::string description;
  // Line breaks are dropped so that the description cannot run out of its comment: "D\nsphere"
  // becomes "// Dsphere".
  for (char c : descriptionUtf8)
    if (c != '\n' && c != '\r') description += c;
  const std::string line = "// " + description;
  std::size_t start = 0;
  while (start < templateText.size()) {
    const std::size_t end = templateText.find('\n', start);
    const std::string current = templateText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t first = current.find_first_not_of(" \t");
    if (first != std::string::npos && current.compare(first, 2, "//") == 0)
      return templateText.substr(0, start) + line + (end == std::string::npos ? "" : templateText.substr(end));
    if (first != std::string::npos) break;  // a statement before any comment
    // A blank last line without a line feed ends the search here; npos + 1 would wrap to 0 and
    // start it over for ever.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return line + "\n" + templateText;
}

NewSceneResult writeNewScene(const std::string& sceneFolder, const std::string& name, const std::string& text) {
  // A name that newSceneName would change is refused, not corrected: "Essai" is a bad name,
  // "essai" is taken.
  if (newSceneName(name) != name) return NewSceneResult::badName;
  const std::string path = sceneFolder + "/" + name + ".art";
  // Created exclusively, never through a link: an existing scene stays as it is.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  // A symbolic link of that name also gives EEXIST, whether or not its target exists.
  if (file < 0) return errno == EEXIST ? NewSceneResult::exists : NewSceneResult::cannotWrite;
  std::size_t done = 0;
  bool good = true;
  // write may take part of the text, so the loop goes on from `done`.
  while (done < text.size()) {
    const ssize_t written = write(file, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      good = false;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  // A write error may show up only on closing.
  if (close(file) != 0) good = false;
  if (!good) {
    // The exclusive open proves this call made the file, so no earlier scene is removed, and a
    // second try is not met with `exists`.
    unlink(path.c_str());
    return NewSceneResult::cannotWrite;
  }
  return NewSceneResult::written;
}

}  // namespace frontend
