#pragma once
// DOS file services the programs use by name.

namespace platform {

bool deleteFile(const char* name);  // true when a file was deleted; a missing file is no error
bool fileExists(const char* name);  // an existing regular file (or link to one)

}  // namespace platform
