/*
 * Puts a recorder object behind the platform's plain function hook: a static pointer names the
 * live recorder, the hook forwards a start to it, and the recorder stores path and arguments
 * before asking the test's answer function for the result.
 */
#include "tests/support/start_recorder.h"

#include <utility>

#include "platform/process.h"

namespace testsupport {

namespace {

StartRecorder*& activeRecorder() {
  static StartRecorder* recorder = nullptr;
  return recorder;
}

bool recordStart(const std::string& path, const std::vector<std::string>& arguments) {
  return activeRecorder()->record(path, arguments);
}

}  // namespace

StartRecorder::StartRecorder(StartAnswer answer) : answer_(std::move(answer)) {
  activeRecorder() = this;
  platform::setStartProgramHook(recordStart);
}

StartRecorder::StartRecorder(StartOutcome outcome)
    : StartRecorder([outcome](const StartedProgram&) { return outcome == StartOutcome::Starts; }) {}

StartRecorder::~StartRecorder() {
  // The hook goes first, so that no start can arrive through it once the pointer is null.
  platform::setStartProgramHook(nullptr);
  activeRecorder() = nullptr;
}

std::vector<std::string> StartRecorder::paths() const {
  std::vector<std::string> paths;
  for (const StartedProgram& program : started_) paths.push_back(program.path);
  return paths;
}

const StartedProgram& StartRecorder::last() const {
  static const StartedProgram none;
  return started_.empty() ? none : started_.back();
}

bool StartRecorder::record(const std::string& path, const std::vector<std::string>& arguments) {
  // Stored before the answer is asked for, so the answer function already finds this start in
  // programs().
  started_.push_back({path, arguments});
  return answer_(started_.back());
}

}  // namespace testsupport
