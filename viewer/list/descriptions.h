#pragma once
// File descriptions kept in a folder's "DESCRIPT.ION": one line per file, the file's name
// (possibly in double quotes), blanks, then its description.
#include <string>

namespace viewer {

constexpr const char* kDescriptionFileName = "DESCRIPT.ION";

// The description of the file in the folder (which ends in the separator), matched without
// regard to case; empty when the folder has no description file or it names no such file.
// The text is returned as stored (code page 437), its line end removed.
std::string descriptionOf(const std::string& folder, const std::string& fileName);

// The description of one line when the line is about the file; false otherwise.
bool descriptionLineFor(const std::string& line, const std::string& fileName,
                        std::string& description);

}  // namespace viewer
