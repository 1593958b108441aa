#pragma once
// Opening a file of the run through its search list.
#include <cstdio>

// Opens a file through the search list: entry 0 is the name itself, the others entry + "/" +
// name; double quotes in the name are left out. Only regular files (or links to one) are
// taken: a folder, a device or a missing name is "not found". Null when no candidate opens.
std::FILE* openOnSearchList(const char* name, const char* mode);
