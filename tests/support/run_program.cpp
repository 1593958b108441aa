/*
 * Runs a command through popen and splits what comes back into output and exit status: the shell
 * prints a mark and $? last, and the number behind that mark becomes the status.
 */
#include "tests/support/run_program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {
constexpr char kStatusMark[] = "\n@status ";
}  // namespace

// The shell reports the status after the output, so no wait status needs decoding here.
RunResult runShellCommand(const std::string& command) {
  const std::string line = command + "; printf '" + kStatusMark + "%d' $?";
  RunResult result;
  std::FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
  pclose(pipe);
  const std::size_t mark = result.output.rfind(kStatusMark);
  // A command that ends the shell itself, such as "exit 3", never reaches the printf, so the
  // status stays -1.
  if (mark == std::string::npos) return result;
  result.status = std::atoi(result.output.c_str() + mark + std::strlen(kStatusMark));
  result.output.resize(mark);
  return result;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace testsupport
