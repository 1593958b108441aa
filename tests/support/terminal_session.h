#pragma once
// A program run in a pseudo-terminal for a test: keys are typed on its keyboard and its screen
// is read back as cells, as a user at a terminal would see it. Every wait is for something to
// show; the guard only ends a wait that would otherwise hang the suite.
#include <functional>
#include <string>
#include <vector>

#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal_cells.h"

namespace testsupport {

class TerminalSession {
 public:
  // Starts the program in `directory` on an 80 x 26 terminal with the environment changes.
  bool start(const std::string& path, const std::vector<std::string>& arguments, const std::string& directory,
             const std::vector<std::string>& environment);
  // Reads the screen until it shows the text (UTF-8); false when the program ended first or
  // the guard ran out.
  bool waitFor(const std::string& text);
  // Reads the screen until the condition holds; false as waitFor.
  bool waitUntil(const std::function<bool()>& condition);
  // Types the bytes of the keys ("\r" Enter, "\x1b" Escape, "\x1bOP" F1...).
  void type(const std::string& keys);
  // Reads until the program closes its terminal, then its exit status (-1: signal, guard).
  int waitForEnd();
  std::string screen() const { return cells.text(); }
  const std::string& output() const { return everything; }  // all bytes the program wrote
  void signal(int number) { child.signal(number); }

  platform::TerminalCells cells;

 private:
  bool readSome();
  platform::PseudoTerminalChild child;
  std::string everything;
};

// The keys as a terminal sends them.
namespace keys {
constexpr const char* kEnter = "\r";
constexpr const char* kEscape = "\x1b";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kRight = "\x1b[C";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kF1 = "\x1bOP";
constexpr const char* kF2 = "\x1bOQ";
constexpr const char* kF3 = "\x1bOR";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kF5 = "\x1b[15~";
constexpr const char* kF6 = "\x1b[17~";
constexpr const char* kF7 = "\x1b[18~";
constexpr const char* kF10 = "\x1b[21~";
}  // namespace keys

}  // namespace testsupport
