// Any bytes as a response file and as a folder's description file: reading ends, every line
// kept is at most 80 characters and splits into at most two arguments.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "viewer/list/descriptions.h"
#include "viewer/response_file.h"

namespace viewer {

namespace {

std::string scratchFolder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / "kaleid-list-texts-fuzz";
    std::filesystem::create_directories(path);
    return path.string() + "/";
  }();
  return folder;
}

void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = scratchFolder();
  writeBytes(folder + "input.rsp", data, size);
  std::vector<std::string> lines;
  char room[kResponseLineLength + 2];
  if (!readResponseLines(folder + "input.rsp", lines, room, sizeof room)) std::abort();
  for (const std::string& line : lines) {
    if (line.size() > static_cast<std::size_t>(kResponseLineLength)) std::abort();
    if (responseLineArguments(line).size() > 2) std::abort();
  }
  writeBytes(folder + kDescriptionFileName, data, size);
  for (const char* name : {"rose.gif", "a", "\"", ""}) descriptionOf(folder, name);
  return 0;
}

}  // namespace viewer
