#pragma once
// The search list and the output directory, from kaleid.env and the KALEID variable.
#include <string>

#include "platform/package_files.h"
#include "renderer/runtime/run_state.h"

namespace renderer {

inline constexpr auto& kEnvironmentFileName = platform::kEnvironmentFile;

enum class ListStatus { Built, NameTooLong };

struct SearchListResult {
  ListStatus status;
  const char* longName;  // the start of the refused token (for the message), else null
};

// The file's tokens are blank-separated words; a part between double quotes may hold blanks
// (the launcher quotes a folder whose name holds one) and the quotes are not kept.
// Entry 0 is the current directory; entries 1 to 5 the first five tokens of the file, a
// missing one repeating the last token read once there are four, or the current directory
// when the file is missing or holds fewer; then the ";"-separated directories of the
// variable (null when unset), empty ones skipped, up to 32 entries.
SearchListResult buildSearchList(SearchList& list, const char* environmentFile, const char* kaleidVariable);

// The gallery of an installed package, searched after everything the user named: the folders
// SCENES, TEXTURES and OBJETS beside the program (a package folder), then those of
// ../share/kaleid from it (a system install: /usr/bin and /usr/share/kaleid). Only folders that
// exist and whose names fit are added, while the list has room.
void appendInstalledFolders(SearchList& list, const std::string& programDirectory);

// The fourth token of the file, or "" (the current directory) when there is none.
SearchListResult readOutputDirectory(const char* environmentFile, char (&directory)[kNameBufferSize]);

}  // namespace renderer
