#pragma once
// Opening a file of the run through its search list.
#include <cstdio>

#include "renderer/runtime/run_state.h"

namespace renderer {

// Opens a file through the search list: entry 0 is the name itself, the others entry + "/" +
// name; double quotes in the name are left out. Only regular files (or links to one) are
// taken: a folder, a device or a missing name is "not found". Null when no candidate opens.
// A null list is the current directory alone.
std::FILE* openOnSearchList(const SearchList* list, const char* name, const char* mode);

}  // namespace renderer
