#pragma once
// The search list and the output directory, from kaleid.env and the KALEID variable.
#include "renderer/runtime/run_state.h"

constexpr char kEnvironmentFileName[] = "kaleid.env";

enum class ListStatus { Built, NameTooLong };

struct SearchListResult {
  ListStatus status;
  const char* longName;  // the start of the refused token (for the message), else null
};

// Entry 0 is the current directory; entries 1 to 5 the first five tokens of the file, a
// missing one repeating the last token read once there are four, or the current directory
// when the file is missing or holds fewer; then the ";"-separated directories of the
// variable (null when unset), empty ones skipped, up to 32 entries.
SearchListResult buildSearchList(SearchList& list, const char* environmentFile, const char* kaleidVariable);

// The fourth token of the file, or "" (the current directory) when there is none.
SearchListResult readOutputDirectory(const char* environmentFile, char (&directory)[kNameBufferSize]);
