/*
 * Builds a run's file names from scene and output directory, and creates its empty preprocessed
 * file. nameRunFiles overwrites the whole record, so it must come before createPreprocessedFile,
 * whose name it would erase.
 */
#include "renderer/driver/run_files.h"

#include <cstdio>

#include "renderer/runtime/own_files.h"

namespace renderer {

namespace {

bool composeName(char (&name)[kNameBufferSize], const char* directory, const char* sceneName, const char* extension) {
  const char* separator = directory[0] == '\0' ? "" : "/";
  const int length = std::snprintf(name, sizeof name, "%s%s%s%s", directory, separator, sceneName, extension);
  // snprintf returns the length the full name needs, so a cut name shows as kNameBufferSize or
  // more.
  return length >= 0 && length < kNameBufferSize;
}

}  // namespace

bool nameRunFiles(RunFiles& files, const char* sceneName, const char* outputDirectory) {
  RunFiles named;
  const bool fits = composeName(named.sceneName, "", sceneName, "") &&
                    composeName(named.script, "", sceneName, ".art") &&
                    composeName(named.native, outputDirectory, sceneName, ".kld") &&
                    composeName(named.exportBase, outputDirectory, sceneName, "") &&
                    composeName(named.report, outputDirectory, sceneName, ".rap");
  // Names are built in a local record, so a failure never leaves some of them set.
  files = fits ? named : RunFiles{};
  return fits;
}

bool createPreprocessedFile(RunFiles& files) {
  std::FILE* file = createOwnFile(kPreprocessedFileName, files.preprocessed, "w");
  if (!file) return false;
  return std::fclose(file) == 0;
}

}  // namespace renderer
