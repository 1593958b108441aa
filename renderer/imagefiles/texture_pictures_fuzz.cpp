// Fuzzing of the four texture picture readers. The first byte chooses the reader (bit 3: PNG,
// else its value mod 3: native, Targa, GIF) and the record (bit 2: engraving); the other bytes
// are the file. A stop with a message is a normal end; a crash, a hang or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/textscreen.h"
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "renderer/imagefiles/texture_pictures.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

const char* const kNames[3] = {"fuzz.kld", "fuzz.tga", "fuzz.gif"};
const char* const kPngName = "fuzz.png";

// Every input is written into one directory, removed when the fuzzer ends.
void startOnce() {
  static const bool started = [] {
    testsupport::useScriptedPlatform();
    platform::useScriptedScreen();
    static testsupport::TemporaryDirectory directory;
    return true;
  }();
  (void)started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  startOnce();
  resetRun();
  resetPool();
  platform::clearConsoleTranscript();
  const char* name = (data[0] & 8) ? kPngName : kNames[data[0] % 3];
  {
    std::ofstream file(name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  testsupport::runUntilEnd([&] {
    if (data[0] & 4) {
      Engraving engraving;
      loadEngravingPicture(nullptr, name, engraving);
    } else {
      ImageMapping mapping;
      loadMappingPicture(nullptr, name, mapping);
    }
  });
  resetPool();
  return 0;
}

}  // namespace renderer
