/*
 * Lets a test run program code that would end the process: the platform is switched to scripted
 * devices, an end of process becomes a thrown ProcessEnded, and runUntilEnd turns that back into a
 * status. useScriptedPlatform has to run first, since it installs the hook that throws. A
 * temporary directory object keeps the files of the test apart.
 */
#include "tests/support/testing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/speaker.h"
#include "platform/vga/vga.h"
#include "platform/textscreen.h"

namespace testsupport {

namespace {
// A catch (...) in the code under test would stop this on its way to runUntilEnd.
void throwProcessEnded(int status) { throw ProcessEnded{status}; }
}  // namespace

void useScriptedPlatform() {
  platform::useScriptedKeyboard();
  platform::setPauseScale(0);
  platform::clearSpeakerLog();
  platform::setEndProcessHook(throwProcessEnded);
  platform::useScriptedScreen();
  platform::clearConsoleTranscript();
  platform::useMemoryVga();  // a test never opens a window, even when a display is set
}

int runUntilEnd(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProcessEnded& ended) {
    return ended.status;
  }
  return -1;
}

TemporaryDirectory::TemporaryDirectory() {
  namespace fs = std::filesystem;
  previous_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "kaleid-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
  // holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  fs::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // Leaves the directory before removing it; errors are dropped because an exception must not
  // leave a destructor.
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

void TemporaryDirectory::write(const std::string& name, const std::string& contents) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary);
  out << contents;
}

std::string TemporaryDirectory::read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TemporaryDirectory::exists(const std::string& name) const {
  return std::filesystem::exists(path_ + "/" + name);
}

std::string sourceDir() {
  const char* dir = std::getenv("KALEID_SOURCE_DIR");
  return dir ? dir : ".";
}

}  // namespace testsupport
