#pragma once
// The state of one renderer run: options from the command line, the search list, the names
// of the run's files and the open report. One record, so a test can start a fresh run.
#include <cstdint>
#include <cstdio>

namespace renderer {

struct RenderOptions {
  std::int32_t noShadows = 0;
  std::int32_t noReflection = 0;
  std::int32_t noRefraction = 0;
  std::int32_t noTextures = 0;
  std::int32_t launcherMode = 0;
  std::int32_t resumeRender = 0;
  std::int32_t colourPreview = 1;
  std::int32_t previewLineMarker = 1;
  std::int32_t writeReport = 1;
  std::int32_t showPreview = 1;
  std::int32_t redisplayOnResume = 1;
  std::int32_t outputFormat = 1;
  std::int32_t gifPaletteMode = 1;
  std::int32_t gifDitherMode = 1;
  std::int32_t threadCount = 0;  // -j n: threads of the render; 0 or less, one per usable processor
};

// Names are limited by the system only: its path limit (PATH_MAX), the terminator included.
constexpr int kNameBufferSize = 4096;
constexpr int kSearchListSize = 32;

struct SearchList {
  int count = 1;  // entry 0 is the current directory
  char entries[kSearchListSize][kNameBufferSize] = {};
};

struct RunFiles {
  char sceneName[kNameBufferSize] = {};    // S
  char script[kNameBufferSize] = {};       // S.art
  char native[kNameBufferSize] = {};       // D/S.kld
  char exportBase[kNameBufferSize] = {};   // D/S
  char report[kNameBufferSize] = {};       // D/S.rap
  char preprocessed[kNameBufferSize] = {}; // this run's own "preproc.xxxxxx"
};

// The files this run created and still has to remove when it stops (see own_files.h).
constexpr int kOwnFileSlots = 4;
struct OwnFiles {
  char names[kOwnFileSlots][kNameBufferSize] = {};
};

// Values of the command line that replace the script's after parsing; each is applied only
// when given with a usable value (see applyCommandOverrides).
struct CommandOverrides {
  std::int32_t width = 0, height = 0;         // -i w h, applied if w > 0
  std::int32_t firstLine = -1, lastLine = 0;  // -l a b, applied if a is not -1
  std::int32_t depthLimit = 0;                // -d n, applied if n > 0
  std::int32_t objectsPerEnvelope = 0;        // -e n, applied if n > 0
  std::int32_t antialias = -1;                // -a d, -1 when the script keeps its mode
};

struct RunState {
  RenderOptions options;
  CommandOverrides overrides;
  SearchList searchList;
  RunFiles files;
  std::FILE* reportFile = nullptr;
  bool reportCreated = false;  // this run created the report file (a stop deletes only that)
  OwnFiles ownFiles;
};

RunState& currentRun();
void resetRun();  // a fresh run: default options, empty search list, no report

}  // namespace renderer
