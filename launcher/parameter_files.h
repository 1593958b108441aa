#pragma once
// The small files the launcher leaves for the other programs, in the current directory:
// "kld.tmp" (the machine), "chemin.tmp" (the package directory) and, when missing,
// kaleid.env (the renderer's directories).
#include <string>
#include <vector>

namespace launcher {

struct MachineFacts {
  int processorCode = 0;
  int megahertz = 0;
  int cardCode = 0;
  int videoMemoryKb = 256;
};

// The launcher's directory: its program path without the last "/" and the file name.
std::string launcherDirectory(const std::string& programPath);

// Removes "kld.tmp", "chemin.tmp" and "temps.tmp" (missing ones are no error).
void removeStaleFiles();
// Writes "kld.tmp", then "chemin.tmp", then kaleid.env unless it exists. Write errors are not
// checked: the renderer does not need the first two, and it works without kaleid.env.
// kaleid.env holds one folder a line; a folder whose name holds a blank is put in double
// quotes, since the file's readers split it at blanks.
void writeParameterFiles(const MachineFacts& facts, const std::string& directory);

// The folders named in kaleid.env, in order: blank-separated words, where a part between
// double quotes may hold blanks (the quotes are not kept). Empty when the file is missing.
std::vector<std::string> readEnvironmentFolders(const char* name);

}  // namespace launcher
