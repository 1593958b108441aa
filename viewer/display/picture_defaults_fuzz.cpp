// Fuzzing of the per-picture defaults file: the input is the file. Looking a picture up,
// removing its records and saving a new one must keep the file whole records only, and a
// removed name must be gone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "viewer/display/picture_defaults.h"

namespace viewer {

namespace {

// A folder of this process's own, so that runs side by side do not share the file; removed
// when the process ends.
struct WorkFolder {
  std::filesystem::path path;
  WorkFolder() {
    std::random_device random;
    do {
      path = std::filesystem::temp_directory_path() /
             ("kaleid_defaults_fuzz_" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path));
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

std::string workFolder() {
  static const WorkFolder folder;
  return folder.path.string() + "/";
}

std::string firstName(const std::uint8_t* data, std::size_t size) {
  if (size < static_cast<std::size_t>(kDefaultsRecordSize)) return "a.gif";
  DefaultsRecordBytes bytes{};
  for (int i = 0; i < kDefaultsRecordSize; ++i) bytes[i] = data[i];
  return decodePictureDefaults(bytes).name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = workFolder();
  const std::string file = folder + kDefaultsFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));
  const std::string name = firstName(data, size);
  findPictureDefaults(folder, name);
  if (!removeDefaults(folder, name)) std::abort();
  if (std::filesystem::file_size(file) % kDefaultsRecordSize != 0) std::abort();
  if (!name.empty() && findPictureDefaults(folder, name).has_value()) std::abort();
  PictureDefaults defaults;
  defaults.name = name.empty() ? "x.gif" : name;
  defaults.adjustment = {-64, 64, -1, 300, 7};
  if (!saveDefaults(folder, defaults)) std::abort();
  const auto back = findPictureDefaults(folder, defaults.name);
  if (!back || back->adjustment.contrast != -64 || back->adjustment.brightness != 64) std::abort();
  return 0;
}

}  // namespace viewer
