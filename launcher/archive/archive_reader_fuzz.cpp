// Any bytes as a front-end archive: unpacked into a fresh folder, which is emptied afterwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/archive/archive_reader.h"
#include "platform/process.h"
#include "tests/support/testing.h"

namespace launcher {

namespace {

struct Ended {};
void throwEnded(int) { throw Ended{}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testsupport::TemporaryDirectory directory;
  testsupport::useScriptedPlatform();
  platform::setEndProcessHook(throwEnded);
  // Small inputs may announce huge files; a megabyte shows every path.
  limitUnpackedFileSize(1 << 20);
  {
    std::ofstream out("kaleid.bin", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    unpackArchive("kaleid.bin");
  } catch (const Ended&) {
  }
  return 0;
}

}  // namespace launcher
