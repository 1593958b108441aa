#pragma once
// A program run in a pseudo-terminal of its own: it sees a terminal (its screen, raw keys,
// Ctrl-C as its own break) while the one who started it reads what it shows and types for it.
// The front end hands the renderer the screen this way and keeps a copy of its last words;
// the tests type into programs this way.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

class PseudoTerminalChild {
 public:
  PseudoTerminalChild() = default;
  PseudoTerminalChild(const PseudoTerminalChild&) = delete;
  PseudoTerminalChild& operator=(const PseudoTerminalChild&) = delete;
  ~PseudoTerminalChild();  // a child still running is ended (termination signal) and waited for

  // Starts the program at `path` with the arguments (its own name excluded), never through a
  // shell, in `directory` (empty: this one), on a terminal of rows x columns. `environment`
  // entries "NAME=value" are added to this process's environment, "NAME" alone removes one.
  // False when the terminal or the process cannot be made.
  bool start(const std::string& path, const std::vector<std::string>& arguments,
             const std::string& directory = {}, int rows = 26, int columns = 80,
             const std::vector<std::string>& environment = {});

  // What the program wrote, waiting at most `milliseconds` (-1: until something comes) for the
  // first byte. Empty on a timeout; `ended` becomes true once the program closed its terminal.
  std::string read(int milliseconds);
  bool ended() const { return closed; }
  // Bytes typed on the program's keyboard; false when they could not all be written.
  bool type(std::string_view bytes);

  int descriptor() const { return master; }  // for poll()
  pid_t processId() const { return child; }
  // Waits for the program's end: its exit status, or -1 when it ended through a signal.
  int wait();
  void signal(int number);

 private:
  int master = -1;
  pid_t child = -1;
  bool closed = false;
  bool waited = false;
  int status = -1;
};

}  // namespace platform
