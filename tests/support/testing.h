#pragma once
// Test support: runs a piece of program code that may end the process (fatal stop, key
// abort) and reports how it ended, inside a fresh temporary directory.
#include <functional>
#include <string>

namespace testsupport {

struct ProcessEnded {
  int status;
};

// Installs the scripted platform (keyboard queue, silent speaker with instant pauses, text
// screen kept in memory, read back through platform/textscreen.h: screenText(),
// consoleTranscript()) and an end-of-process hook that throws ProcessEnded.
void useScriptedPlatform();

// Runs the body; returns -1 when it returned normally, else the status it ended the process with.
int runUntilEnd(const std::function<void()>& body);

// A fresh empty directory that becomes the current directory for the test's lifetime.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& contents) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

std::string sourceDir();  // the project's source folder (fixtures)

}  // namespace testsupport
