/*
 * Drives a child program through a pseudo-terminal: a read adds the raw bytes to a transcript and
 * feeds them to the cell grid, and the waits repeat such reads until the screen satisfies them,
 * the program ends or the guard time runs out.
 */
#include "tests/support/terminal_session.h"

#include <chrono>

namespace testsupport {

namespace {
// Long enough for a render under the sanitizers on a loaded machine; only a hang reaches it.
constexpr auto kGuard = std::chrono::seconds(240);
}  // namespace

bool TerminalSession::start(const std::string& path, const std::vector<std::string>& arguments,
                            const std::string& directory, const std::vector<std::string>& environment) {
  return child.start(path, arguments, directory, 26, 80, environment);
}

bool TerminalSession::readSome() {
  const std::string bytes = child.read(200);
  if (bytes.empty()) return !child.ended();
  everything += bytes;
  cells.feed(bytes);
  return true;
}

bool TerminalSession::waitUntil(const std::function<bool()>& condition) {
  const auto start = std::chrono::steady_clock::now();
  while (!condition()) {
    // The last read may have brought the awaited text just as the guard ran out, so the condition
    // is asked once more.
    if (!readSome() || std::chrono::steady_clock::now() - start > kGuard) return condition();
  }
  return true;
}

bool TerminalSession::waitFor(const std::string& text) {
  return waitUntil([&] { return cells.text().find(text) != std::string::npos; });
}

void TerminalSession::type(const std::string& keys) { child.type(keys); }

int TerminalSession::waitForEnd() {
  const auto start = std::chrono::steady_clock::now();
  while (readSome())
    if (std::chrono::steady_clock::now() - start > kGuard) {
      // 9 is SIGKILL, which a hanging program can neither catch nor ignore.
      child.signal(9);
      break;
    }
  return child.wait();
}

}  // namespace testsupport
