#pragma once
// How a render ended, told from the renderer's exit status, what it left on its screen and the
// time it took.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/terminal/terminal_cells.h"

namespace frontend {

enum class RenderEnd { done, error, stopped, notStarted };

// 0 done, 1 an error stopped it, 2 a key stopped it; anything else: it did not run.
RenderEnd renderEndOf(int exitStatus);

// The renderer's last message (UTF-8 lines) from its screen (as it was before it cleared it on
// its way out): the text of its start box from the last line that opens a message ("Erreur",
// "S T O P", "Problème") on, else its last lines.
std::vector<std::string> lastRendererMessage(const platform::TerminalCells& screen);

struct RenderTime {
  bool known = false;
  int hours = 0, minutes = 0;
  double seconds = 0;
};
// "temps.tmp": "%2d %2d %4.2f".
RenderTime parseTimeFile(const std::string& text);
// The report's line "Le rendu a duré %d hrs %d min %.2f sec." (code page 437).
RenderTime parseReportTime(const std::string& cp437Report);
// "1 h 02 min 3.25 s" (UTF-8).
std::string timeText(const RenderTime& time);

// The time of the run that just ended: "temps.tmp" in the current directory when it is still
// there, else the report the run wrote (when written after `startedAt`), else the time the
// front end measured around it.
RenderTime renderTimeOf(const std::string& reportPath, std::filesystem::file_time_type startedAt,
                        double measuredSeconds);

}  // namespace frontend
