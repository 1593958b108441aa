/*
 * Works out how a render ended from what the renderer leaves behind: its exit status, its screen
 * and its time files. lastRendererMessage reads the message back from the terminal cells through
 * boxLine. renderTimeOf tries the sources of the duration in turn, and the two parsers report a
 * failure through known, which lets it go on to the next one.
 */
#include "platform/files.h"
#include "frontend/render/render_outcome.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/codepage.h"

namespace frontend {

namespace {

// The renderer's start box: text from column 12 of rows 4 to 22 (1-based); a long message runs
// on past its frame.
constexpr int kBoxFirstRow = 3, kBoxLastRow = 21, kBoxFirstColumn = 11;

// Reads to the screen's edge so a message running past the frame stays whole, then trims both
// ends. The result is UTF-8, which opensMessage needs to match its accented word.
std::string boxLine(const platform::TerminalCells& screen, int row) {
  std::string cp437;
  for (int column = kBoxFirstColumn; column < platform::kTextColumns; ++column)
    cp437 += static_cast<char>(screen.cell(column, row).character);
  // Trailing blanks, the frame and the shadow around the box.
  while (!cp437.empty() && (cp437.back() == ' ' || cp437.back() == '\xBA' || cp437.back() == '\xB2' ||
                            cp437.back() == '\xBC' || cp437.back() == '\xBB'))
    cp437.pop_back();
  std::size_t first = cp437.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : platform::cp437ToUtf8(cp437.substr(first));
}

bool opensMessage(const std::string& line) {
  return line.rfind("Erreur", 0) == 0 || line.rfind("S T O P", 0) == 0 || line.rfind("Problème", 0) == 0;
}

}  // namespace

RenderEnd renderEndOf(int exitStatus) {
  switch (exitStatus) {
    case 0: return RenderEnd::done;
    case 1: return RenderEnd::error;
    case 2: return RenderEnd::stopped;
    // Any other status, negative ones included, counts as a render that did not start.
    default: return RenderEnd::notStarted;
  }
}

std::vector<std::string> lastRendererMessage(const platform::TerminalCells& shown) {
  // The renderer gives the text mode back on its way out, which clears its screen.
  const bool boxEmpty = [&] {
    for (int row = kBoxFirstRow; row <= kBoxLastRow; ++row)
      if (!boxLine(shown, row).empty()) return false;
    return true;
  }();
  // An empty box means the screen was already cleared, so the message is sought in the cells from
  // before that.
  const platform::TerminalCells screen = boxEmpty ? shown.beforeLastClear() : shown;
  std::vector<std::string> lines;
  for (int row = kBoxFirstRow; row <= kBoxLastRow; ++row) lines.push_back(boxLine(screen, row));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::size_t start = lines.size();
  // Searches from the bottom, so the latest message wins over an earlier one still on the screen.
  for (std::size_t index = lines.size(); index-- > 0;)
    if (opensMessage(lines[index])) {
      start = index;
      break;
    }
  // Without a known opening word the last three lines are taken, or all when there are fewer: 10
  // lines start at index 7.
  if (start == lines.size()) start = lines.size() > 3 ? lines.size() - 3 : 0;
  std::vector<std::string> message;
  for (std::size_t index = start; index < lines.size(); ++index)
    if (!lines[index].empty()) message.push_back(lines[index]);
  // The line below the screen, where standard output and the system's error texts go.
  for (int row = platform::kTextRows; row < screen.rows(); ++row) {
    const std::string below = screen.rowText(row);
    if (!below.empty() && below.find('%') == std::string::npos) message.push_back(below);
  }
  return message;
}

RenderTime parseTimeFile(const std::string& text) {
  RenderTime time;
  int hours = 0, minutes = 0;
  double seconds = 0;
  // All three numbers must be read and none be negative; an empty text leaves the time unknown.
  if (std::sscanf(text.c_str(), "%d %d %lf", &hours, &minutes, &seconds) == 3 && hours >= 0 && minutes >= 0 &&
      seconds >= 0) {
    time.known = true;
    time.hours = hours;
    time.minutes = minutes;
    time.seconds = seconds;
  }
  return time;
}

RenderTime parseReportTime(const std::string& cp437Report) {
  // The report is in code page 437, where the accented letter is a single byte, so the UTF-8
  // phrase would never be found in it.
  const std::string opening = platform::utf8ToCp437("Le rendu a duré ");
  const std::size_t at = cp437Report.find(opening);
  RenderTime time;
  if (at == std::string::npos) return time;
  int hours = 0, minutes = 0;
  double seconds = 0;
  if (std::sscanf(cp437Report.c_str() + at + opening.size(), "%d hrs %d min %lf sec", &hours, &minutes,
                  &seconds) == 3) {
    time.known = true;
    time.hours = hours;
    time.minutes = minutes;
    time.seconds = seconds;
  }
  return time;
}

std::string timeText(const RenderTime& time) {
  if (!time.known) return "inconnue";
  char text[64];
  // Minutes get two digits: 1, 5 and 12.5 give "1 h 05 min 12.50 s".
  std::snprintf(text, sizeof text, "%d h %02d min %.2f s", time.hours, time.minutes, time.seconds);
  return text;
}

RenderTime renderTimeOf(const std::string& reportPath, std::filesystem::file_time_type startedAt,
                        double measuredSeconds) {
  RenderTime time = parseTimeFile(platform::readFileStart("temps.tmp", 256));
  if (time.known) return time;
  std::error_code error;
  // The error code form does not throw when there is no report; the error just skips this source.
  const auto written = std::filesystem::last_write_time(reportPath, error);
  // A report from an earlier render must not lend its time. The extra second allows for file times
  // kept in whole seconds: a start at 0.6 s still accepts a file stamped 0.
  if (!error && written + std::chrono::seconds(1) >= startedAt) {
    time = parseReportTime(platform::readFileStart(reportPath, 64 * 1024));
    if (time.known) return time;
  }
  // The measured time is the last resort, so the result is always known. For 3725.5 the whole part
  // gives 1 h and 2 min, and the seconds keep their fraction: 3725.5 - 3720 = 5.5.
  const long total = static_cast<long>(measuredSeconds);
  time.known = true;
  time.hours = static_cast<int>(total / 3600);
  time.minutes = static_cast<int>((total % 3600) / 60);
  time.seconds = measuredSeconds - static_cast<double>(time.hours * 3600 + time.minutes * 60);
  return time;
}

}  // namespace frontend
