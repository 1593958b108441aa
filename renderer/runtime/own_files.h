#pragma once
// The files a run makes for itself: its work files (the preprocessed text) and the temporary
// names its outputs are written under until they are whole. Each is created as a new file
// under a name of its own, so that two runs in one folder never share one and nothing is ever
// written through an existing name or symbolic link; a stop removes exactly these files.
#include <cstddef>
#include <cstdio>

#include "renderer/runtime/run_state.h"

namespace renderer {

// Creates a new file named stem + "." + six letters or digits, for writing in the given
// mode ("w" or "wb"), and notes it as the run's own. Null when no such file can be created.
std::FILE* createOwnFile(const char* stem, char (&name)[kNameBufferSize], const char* mode);

// Creates the named file as a new one (never through an existing file or link) and notes it
// as the run's own. Null when the name is taken or the file cannot be created.
std::FILE* createOwnFileNamed(const char* name, const char* mode);

// The run keeps or removes the file itself from now on (renamed, deleted at the end).
void forgetOwnFile(const char* name);
// Deletes every file the run still notes as its own: the orderly stops call it.
void removeOwnFiles();
// Deletes the file when the run notes it as its own; a name the run did not create is left.
void removeOwnFile(const char* name);
bool isOwnFile(const char* name);

// An output that replaces its target only once it is whole: it is written under a temporary
// name beside the target, then pushed to the disk and renamed over the target. A link of the
// target's name is replaced, never written through; a failed output leaves the target as it
// was and no temporary behind.
struct ReplacingFile {
  std::FILE* stream = nullptr;
  char temporary[kNameBufferSize] = {};
  char target[kNameBufferSize] = {};
};

// False when the temporary file cannot be created (the folder is full, closed or missing).
bool beginReplacing(ReplacingFile& file, const char* target, const char* mode);
// Pushes the file to the disk, closes it and renames it over the target. False, with the
// temporary removed and the target untouched, when any write or one of these steps failed.
bool finishReplacing(ReplacingFile& file);
// Closes and removes the temporary; the target stays as it was.
void abandonReplacing(ReplacingFile& file);

// Writes a short text file through a replacing file: "temps.tmp", "gif.tmp".
bool replaceWithText(const char* target, const char* text);

}  // namespace renderer
