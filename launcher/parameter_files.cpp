/*
 * Writes and reads back small text files in the current directory. writeParameterFiles builds each
 * text in memory before writeText opens the file, and only the environment list passes through
 * environmentWord. readEnvironmentFolders is the reverse of that quoting: both sides take isBlank
 * as the test for a separator, so a folder name with spaces comes back as one word.
 */
#include "launcher/parameter_files.h"

#include <cstdio>

#include "launcher/launcher_files.h"
#include "platform/files.h"

namespace launcher {

namespace {

void writeText(const char* name, const std::string& text) {
  std::FILE* file = std::fopen(name, "w");
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

constexpr const char* kPackageFolders[] = {"/SCENES", "/TEXTURES", "/OBJETS", "/IMAGES"};

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The file is blank-separated: a folder whose name holds a blank is written in double quotes.
std::string environmentWord(const std::string& folder) {
  for (char c : folder) {
    if (isBlank(static_cast<unsigned char>(c))) return '"' + folder + '"';
  }
  return folder;
}

}  // namespace

std::string launcherDirectory(const std::string& programPath) {
  const std::size_t separator = programPath.rfind('/');
  if (separator == std::string::npos) return ".";
  // The slash at position 0 is the root itself; substr(0, 0) would give an empty string.
  if (separator == 0) return "/";
  return programPath.substr(0, separator);
}

void removeStaleFiles() {
  platform::deleteFile(kMachineFile);
  platform::deleteFile(kPathFile);
  platform::deleteFile(kTimeFile);
}

void writeParameterFiles(const MachineFacts& facts, const std::string& directory) {
  // Four ints of at most 11 characters and four newlines need 48 bytes, which leaves 111 for the
  // program name before snprintf cuts the text.
  char machine[160];
  std::snprintf(machine, sizeof machine, "%s\n%d\n%d\n%d\n%d", kRendererProgram, facts.processorCode,
                facts.megahertz, facts.cardCode, facts.videoMemoryKb);
  writeText(kMachineFile, machine);
  writeText(kPathFile, directory);
  if (platform::fileExists(kEnvironmentFile)) return;
  std::string environment;
  for (const char* folder : kPackageFolders) environment += environmentWord(directory + folder) + "\n";
  writeText(kEnvironmentFile, environment);
}

std::vector<std::string> readEnvironmentFolders(const char* name) {
  std::vector<std::string> folders;
  std::FILE* file = std::fopen(name, "r");
  if (!file) return folders;
  int c = std::getc(file);
  for (;;) {
    while (c != EOF && isBlank(c)) c = std::getc(file);
    if (c == EOF) break;
    std::string folder;
    bool quoted = false;
    // A quote switches the state and is dropped, so a word may be quoted in part; an unclosed
    // quote runs to the end of the file.
    for (; c != EOF && (quoted || !isBlank(c)); c = std::getc(file)) {
      if (c == '"')
        quoted = !quoted;
      else
        folder += static_cast<char>(c);
    }
    // A word made only of quotes is kept as an empty string.
    folders.push_back(folder);
  }
  std::fclose(file);
  return folders;
}

}  // namespace launcher
