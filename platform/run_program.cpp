/*
 * Runs a child program to its end with posix_spawn and waitpid, or lets a hook answer when one is
 * set. It also adds execute permission to files that can be read.
 */
#include "platform/run_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/argument_vector.h"
#include "platform/textscreen.h"

extern char** environ;

namespace platform {

namespace {
RunProgramHook runHook = nullptr;
}

int runProgram(const std::string& path, const std::vector<std::string>& arguments) {
  presentScreen();
  if (runHook) return runHook(path, arguments);
  std::vector<char*> argv = argumentVector(path, arguments);
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A signal handler can interrupt the wait. Only then is it repeated, so the child is still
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
  fs::perms wanted = fs::perms::none;
  // Execute follows read for owner, group and others separately: mode 0640 gains 0110 and becomes
  // 0750.
  if ((current & fs::perms::owner_read) != fs::perms::none) wanted |= fs::perms::owner_exec;
  if ((current & fs::perms::group_read) != fs::perms::none) wanted |= fs::perms::group_exec;
  if ((current & fs::perms::others_read) != fs::perms::none) wanted |= fs::perms::others_exec;
  fs::permissions(path, wanted, fs::perm_options::add, error);
  return !error;
}

}  // namespace platform
