/*
 * Runs a program on the slave side of a pseudo-terminal and keeps the master side to read its
 * output and type to it. start() must come first; read() and type() then use the master, and
 * wait() collects the exit status once and remembers it. The destructor ends a child not yet
 * waited for and closes the master.
 */
#include "platform/terminal/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/process.h"

extern char** environ;

namespace platform {

namespace {

// This process's environment with the changes applied ("NAME=value" sets, "NAME" removes).
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(entries, [&](const std::string& entry) {
      // The "=" is part of the comparison, so a change to PATH leaves an entry such as PATHEXT=x
      // alone. The old entry goes even when a new value follows, which avoids duplicates.
      return entry.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (change.find('=') != std::string::npos) entries.push_back(change);
  }
  return entries;
}

}  // namespace

PseudoTerminalChild::~PseudoTerminalChild() {
  if (child > 0 && !waited) {
    kill(child, SIGTERM);
    wait();
  }
  if (master >= 0) close(master);
}

bool PseudoTerminalChild::start(const std::string& path, const std::vector<std::string>& arguments,
                                const std::string& directory, int rows, int columns,
                                const std::vector<std::string>& environment) {
  // O_NOCTTY keeps the terminal from becoming this process's own, and O_CLOEXEC keeps the master
  // out of the started program.
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return false;
  if (grantpt(master) != 0 || unlockpt(master) != 0) return false;
  const char* slaveName = ptsname(master);
  if (!slaveName) return false;
  // Copied because ptsname may return a buffer that its next call overwrites.
  const std::string slavePath = slaveName;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master, TIOCSWINSZ, &size);

  // Everything the child needs is made before the fork.
  std::vector<char*> argv = argumentVector(path, arguments);
  std::vector<std::string> entries = changedEnvironment(environment);
  std::vector<char*> envp;
  // The pointers lead into `entries`, which must not change before execve.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // Only the leader of a session without a terminal can take one with TIOCSCTTY; that makes
    // Ctrl-C reach the program as an interrupt.
    setsid();
    const int slave = open(slavePath.c_str(), O_RDWR);
    if (slave < 0) _exit(127);
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    execve(path.c_str(), argv.data(), envp.data());
    // _exit skips the exit handlers and stream buffers copied from the parent. start() has already
    // returned true, so the failure shows only as status 127 from wait().
    _exit(127);
  }
  return true;
}

std::string PseudoTerminalChild::read(int milliseconds) {
  std::string bytes;
  if (master < 0 || closed) return bytes;
  pollfd output{master, POLLIN, 0};
  int ready;
  while ((ready = poll(&output, 1, milliseconds)) < 0 && errno == EINTR) {
  }
  if (ready <= 0) return bytes;
  char buffer[4096];
  const ssize_t count = ::read(master, buffer, sizeof buffer);
  // Once the program and all it started have closed the terminal, Linux answers EIO.
  if (count <= 0) {
    if (count == 0 || errno != EINTR) closed = true;
    return bytes;
  }
  bytes.assign(buffer, static_cast<std::size_t>(count));
  return bytes;
}

bool PseudoTerminalChild::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(master, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int PseudoTerminalChild::wait() {
  if (child <= 0) return -1;
  if (waited) return status;
  int raw = 0;
  while (waitpid(child, &raw, 0) < 0) {
    if (errno != EINTR) {
      waited = true;
      return status = -1;
    }
  }
  waited = true;
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return status;
}

void PseudoTerminalChild::signal(int number) {
  // Once the child is collected its number may belong to another process, so nothing is sent.
  if (child > 0 && !waited) kill(child, number);
}

}  // namespace platform
