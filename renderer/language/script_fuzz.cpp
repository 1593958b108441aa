// Arbitrary bytes as a scene script: preprocessing and parsing must end in order (a normal
// return or a fatal stop), never crash, hang or overrun.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "renderer/language/parse_scene.h"
#include "renderer/language/preprocessor.h"
#include "renderer/runtime/fuzz_run_testing.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

// Device and system files would make a read wait for ever; a real user may name them, a
// fuzzer should not.
bool namesSpecialFiles(std::string_view script) {
  for (std::string_view place : {"/dev", "/proc", "/sys"}) {
    if (script.find(place) != std::string_view::npos) return true;
  }
  return false;
}

void writeScript(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen("fuzz.art", "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  testsupport::startFuzzSession();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view script(reinterpret_cast<const char*>(data), size);
  if (namesSpecialFiles(script)) return -1;
  testsupport::startFuzzInput();
  writeScript(data, size);
  testsupport::runUntilEnd([] {
    preprocess(nullptr, "fuzz.art", "preproc");
    static Scene scene;
    scene = Scene{};
    parseScene(scene, nullptr, "fuzz.art", "preproc");
  });
  std::filesystem::remove("preproc");
  return 0;
}

}  // namespace renderer
