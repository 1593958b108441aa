#pragma once
// A text file (a report, a help page: code page 437) in a framed box that scrolls.
#include <string>
#include <vector>

namespace frontend {

// Loads the file as lines, tabs expanded; a file in UTF-8 is converted. False when it cannot
// be read.
bool loadTextLines(const std::string& path, std::vector<std::string>& lines);

// Shows the file until Esc, Enter or a click on "Fermer": the arrows, Page up/down, Home, End
// and the mouse wheel scroll it. Returns the last key (Ctrl-C when that ended it).
int showTextFile(const std::string& path, const std::string& titleUtf8);

}  // namespace frontend
