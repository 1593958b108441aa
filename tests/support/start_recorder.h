#pragma once
// Catches the hand-overs to another program while it lives: each start is recorded instead of
// replacing the test process, and answered as the test chooses.
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct StartedProgram {
  std::string path;
  std::vector<std::string> arguments;
};

// What a caught start returns: true as if the program started, false as if it could not.
using StartAnswer = std::function<bool(const StartedProgram&)>;
enum class StartOutcome { Starts, CannotStart };  // the same answer for every start

// One recorder at a time: it holds the platform's start hook from construction to destruction.
class StartRecorder {
 public:
  explicit StartRecorder(StartAnswer answer);
  explicit StartRecorder(StartOutcome outcome);
  ~StartRecorder();
  StartRecorder(const StartRecorder&) = delete;
  StartRecorder& operator=(const StartRecorder&) = delete;

  const std::vector<StartedProgram>& programs() const { return started_; }
  int calls() const { return static_cast<int>(started_.size()); }
  std::vector<std::string> paths() const;
  const StartedProgram& last() const;  // an empty record while nothing was started

  bool record(const std::string& path, const std::vector<std::string>& arguments);

 private:
  StartAnswer answer_;
  std::vector<StartedProgram> started_;
};

}  // namespace testsupport
