/*
 * Turns the small files found in the current directory into a LauncherFiles whose folders are
 * filled in whatever was found. readLauncherFiles takes the machine file, the path file and the
 * environment file in that order, because the package folder settled by the second is the base for
 * folders the third does not name. The raw texts are kept beside the parsed values, and
 * restoreLauncherFiles writes from them, so it needs the result of an earlier read. All the file
 * names are relative, so the current directory must stay the same between reading, restoring and
 * removing.
 */
#include "frontend/session/launcher_files.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace frontend {

namespace {

constexpr char kMachineFile[] = "kld.tmp";
constexpr char kPathFile[] = "chemin.tmp";
constexpr char kEnvironmentFile[] = "kaleid.env";
constexpr std::size_t kLargestFile = 64 * 1024;  // the launcher's files are a few lines

bool readSmallFile(const char* name, std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return false;
  // The size is checked before anything is loaded; `error` is tested second because || runs left
  // to right and file_size sets it first.
  if (std::filesystem::file_size(name, error) > kLargestFile || error) return false;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return true;
}

// Leaves `value` alone on failure. "33\r" gives 33, while "vite" stops strtol at its first letter
// and "-3" is below the range. A number too long for a long comes back as the type's limit, which
// the range check also refuses.
bool parseNumber(const std::string& line, int& value) {
  if (line.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(line.c_str(), &end, 10);
  while (end && (*end == '\r' || *end == ' ')) ++end;
  if (!end || *end != '\0' || number < 0 || number > 1000000) return false;
  value = static_cast<int>(number);
  return true;
}

void writeText(const char* name, const std::string& text) {
  std::FILE* file = std::fopen(name, "w");
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

bool isFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

// The fifth line may lack its newline, and lines after it are ignored.
bool parseMachineFile(const std::string& text, MachineFacts& facts) {
  std::istringstream lines(text);
  std::string line[5];
  for (std::string& one : line)
    if (!std::getline(lines, one)) return false;
  // Filled apart and copied at the end, so a bad fourth number cannot leave the caller with half
  // of the new facts.
  MachineFacts read;
  read.renderer = line[0];
  while (!read.renderer.empty() && (read.renderer.back() == '\r' || read.renderer.back() == ' '))
    read.renderer.pop_back();
  // The renderer must be a bare name: "../x" is refused for its slash.
  if (read.renderer.empty() || read.renderer.find('/') != std::string::npos) return false;
  if (!parseNumber(line[1], read.processorCode) || !parseNumber(line[2], read.megahertz) ||
      !parseNumber(line[3], read.cardCode) || !parseNumber(line[4], read.videoMemoryKb))
    return false;
  facts = read;
  return true;
}

std::vector<std::string> environmentFileNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t index = 0;
  while (index < text.size()) {
    while (index < text.size() && std::isspace(static_cast<unsigned char>(text[index]))) ++index;
    if (index >= text.size()) break;
    std::string name;
    // A quote counts only at the start of a name; inside an unquoted name it is an ordinary
    // character.
    if (text[index] == '"') {
      const std::size_t close = text.find('"', index + 1);
      // Without a closing quote the name runs to the end of the text, and index then ends past it,
      // which the loop condition allows for.
      const std::size_t end = close == std::string::npos ? text.size() : close;
      name = text.substr(index + 1, end - index - 1);
      index = end + 1;
    } else {
      while (index < text.size() && !std::isspace(static_cast<unsigned char>(text[index]))) name += text[index++];
    }
    names.push_back(name);
  }
  return names;
}

LauncherFiles readLauncherFiles(const std::string& ownFolder) {
  LauncherFiles files;
  std::string folder = ownFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) folder = ".";

  if (!readSmallFile(kMachineFile, files.machineText)) {
    files.notes.push_back("Fichier kld.tmp absent : machine inconnue.");
  } else if (!parseMachineFile(files.machineText, files.machine)) {
    files.notes.push_back("Fichier kld.tmp endommagé : machine inconnue.");
    // Still marked as read: the damaged text is what restoreLauncherFiles has to put back.
    files.machineRead = true;
  } else {
    files.machineRead = true;
  }

  std::string path;
  if (!readSmallFile(kPathFile, files.pathText)) {
    files.notes.push_back("Fichier chemin.tmp absent : dossier du paquet pris au frontal.");
  } else {
    files.pathRead = true;
    // Only line ends are cut, as blanks may belong to the folder's name. The copy is trimmed, not
    // pathText, which must stay as read.
    path = files.pathText;
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    if (path.empty() || !isFolder(path)) {
      files.notes.push_back("Fichier chemin.tmp endommagé : dossier du paquet pris au frontal.");
      path.clear();
    }
  }
  files.folders.package = path.empty() ? folder : path;

  const std::string base = files.folders.package;
  std::string environment;
  std::vector<std::string> names;
  if (!readSmallFile(kEnvironmentFile, environment)) {
    files.notes.push_back("Fichier kaleid.env absent : dossiers SCENES, TEXTURES, OBJETS et IMAGES du paquet.");
  } else {
    names = environmentFileNames(environment);
    if (names.size() < 4) {
      files.notes.push_back("Fichier kaleid.env incomplet : dossiers manquants pris dans le paquet.");
    }
  }
  const char* defaults[] = {"/SCENES", "/TEXTURES", "/OBJETS", "/IMAGES"};
  std::string* targets[] = {&files.folders.scenes, &files.folders.textures, &files.folders.objects,
                            &files.folders.pictures};
  // The two arrays run in the order of the names in kaleid.env. With three names, indexes 0 to 2
  // take them as they stand, without joining them to the package folder, and index 3 becomes base
  // + "/IMAGES".
  for (int index = 0; index < 4; ++index)
    *targets[index] = index < static_cast<int>(names.size()) ? names[index] : base + defaults[index];
  return files;
}

void restoreLauncherFiles(const LauncherFiles& files) {
  // A file that exists again is left alone, so newer contents are not overwritten by the older
  // copy.
  if (files.machineRead && !platform::fileExists(kMachineFile)) writeText(kMachineFile, files.machineText);
  if (files.pathRead && !platform::fileExists(kPathFile)) writeText(kPathFile, files.pathText);
}

void removeLauncherFiles() {
  platform::deleteFile(kMachineFile);
  platform::deleteFile(kPathFile);
}

}  // namespace frontend
