#include "launcher/parameter_files.h"

#include <cstdio>

#include "launcher/launcher_files.h"
#include "platform/files.h"

namespace {

void writeText(const char* name, const std::string& text) {
  std::FILE* file = std::fopen(name, "w");
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

constexpr const char* kPackageFolders[] = {"/SCENES", "/TEXTURES", "/OBJETS", "/IMAGES"};

}  // namespace

std::string launcherDirectory(const std::string& programPath) {
  const std::size_t separator = programPath.rfind('/');
  if (separator == std::string::npos) return ".";
  if (separator == 0) return "/";
  return programPath.substr(0, separator);
}

void removeStaleFiles() {
  platform::deleteFile(kMachineFile);
  platform::deleteFile(kPathFile);
  platform::deleteFile(kTimeFile);
}

void writeParameterFiles(const MachineFacts& facts, const std::string& directory) {
  char machine[160];
  std::snprintf(machine, sizeof machine, "%s\n%d\n%d\n%d\n%d", kRendererProgram, facts.processorCode,
                facts.megahertz, facts.cardCode, facts.videoMemoryKb);
  writeText(kMachineFile, machine);
  writeText(kPathFile, directory);
  if (platform::fileExists(kEnvironmentFile)) return;
  std::string environment;
  for (const char* folder : kPackageFolders) environment += directory + folder + "\n";
  writeText(kEnvironmentFile, environment);
}
