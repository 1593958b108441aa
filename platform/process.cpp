/*
 * Ends, replaces and runs programs, and wraps the termination signal, the environment and the wall
 * clock. Ending, handing over and running a child all present the text screen first and then
 * consult their hook, so a hooked test goes through the same first step as a real run. The hooks
 * and the caught signal are process-wide. The SIGINT handler is copied when watching begins, so
 * the keyboard must have installed its own by then.
 */
#include "platform/process.h"
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {
EndProcessHook endHook = nullptr;
}

void endProcess(int status) {
  presentScreen();
  if (endHook) endHook(status);
  // A hook that returns still ends the process: callers rely on endProcess never returning.
  std::exit(status);
}

void setEndProcessHook(EndProcessHook hook) { endHook = hook; }

std::vector<char*> argumentVector(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // Two more than the arguments: the path in front and the null at the end.
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

namespace {
StartProgramHook startHook = nullptr;
}

bool startProgramInPlace(const std::string& path, const std::vector<std::string>& arguments) {
  presentScreen();
  if (startHook) return startHook(path, arguments);
  std::vector<char*> argv = argumentVector(path, arguments);
  // This has to come before execv, because no code of this process runs once that succeeds.
  releaseTerminal();
  execv(path.c_str(), argv.data());
  return false;  // the keyboard takes the terminal again on its next use
}

void setStartProgramHook(StartProgramHook hook) { startHook = hook; }

}  // namespace platform

extern char** environ;

namespace platform {

namespace {
RunProgramHook runHook = nullptr;
}

int runProgram(const std::string& path, const std::vector<std::string>& arguments) {
  return runProgramIn({}, path, arguments);
}

int runProgramIn(const std::string& directory, const std::string& path,
                 const std::vector<std::string>& arguments) {
  presentScreen();
  // The hook is not told the directory.
  if (runHook) return runHook(path, arguments);
  std::vector<char*> argv = argumentVector(path, arguments);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The change of directory happens in the child before the program is loaded, so a relative path
  // is looked up from there.
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t child = 0;
  const int started = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number and not -1, so anything but 0 is a failure.
  if (started != 0) return -1;
  int status = 0;
  // A caught signal can interrupt the wait; it is then resumed, so that the child is still
  // collected.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void setRunProgramHook(RunProgramHook hook) { runHook = hook; }

bool makeExecutable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::perms current = fs::status(path, error).permissions();
  if (error) return false;
  // Execute follows read for each class: mode 0640 gains 0110 and becomes 0750, leaving others
  // without access.
  fs::perms wanted = fs::perms::none;
  if ((current & fs::perms::owner_read) != fs::perms::none) wanted |= fs::perms::owner_exec;
  if ((current & fs::perms::group_read) != fs::perms::none) wanted |= fs::perms::group_exec;
  if ((current & fs::perms::others_read) != fs::perms::none) wanted |= fs::perms::others_exec;
  fs::permissions(path, wanted, fs::perm_options::add, error);
  return !error;
}

namespace {
volatile std::sig_atomic_t caughtSignal = 0;

// The handler that turns Ctrl-C into a key press (platform/keyboard.cpp), when one is set.
using SignalHandler = void (*)(int);
volatile SignalHandler keyPressHandler = nullptr;

// The signal is noted before the key press is made, so a wait that ends on the key already finds
// it. The handler is given SIGINT, whichever signal arrived, because it is the one written for
// Ctrl-C.
extern "C" void onTerminationSignal(int signal) {
  caughtSignal = signal;
  if (SignalHandler handler = keyPressHandler) handler(SIGINT);
}

SignalHandler currentInterruptHandler() {
  struct sigaction current {};
  if (sigaction(SIGINT, nullptr, &current) != 0) return nullptr;
  // Such a handler takes three arguments and cannot be called through SignalHandler.
  if (current.sa_flags & SA_SIGINFO) return nullptr;
  // These two are markers and not functions that could be called.
  if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) return nullptr;
  return current.sa_handler;
}
}  // namespace

void watchTerminationSignal() {
  // Copied before the SIGTERM handler is installed, so a signal that comes at once finds it.
  keyPressHandler = currentInterruptHandler();
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
}

int caughtTerminationSignal() { return caughtSignal; }

void clearTerminationSignal() { caughtSignal = 0; }

void noteTerminationSignal(int signal) { caughtSignal = signal; }

bool putEnvironment(const char* assignment) {
  const char* equals = std::strchr(assignment, '=');
  // The split is at the first equals sign: "A=b=c" sets A to "b=c".
  if (!equals || equals == assignment) return false;
  const std::string name(assignment, equals);
  return setenv(name.c_str(), equals + 1, 1) == 0;
}

// The pointer refers into the environment itself, and a later change of that variable can
// invalidate it.
const char* environmentValue(const char* name) { return std::getenv(name); }

long long secondsSinceEpoch() {
  using namespace std::chrono;
  const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Adding half a second before the division rounds: 1499 ms gives 1, 1500 ms gives 2.
  return (now + 500) / 1000;
}

}  // namespace platform
