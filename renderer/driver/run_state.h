#pragma once
// The state of one renderer run: options from the command line, the search list, the names
// of the run's files and the open report. One record, so a test can start a fresh run.
#include <cstdint>
#include <cstdio>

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
};

constexpr int kNameBufferSize = 80;  // every file name of a run fits in 79 characters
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
};

struct RunState {
  RenderOptions options;
  SearchList searchList;
  RunFiles files;
  std::FILE* reportFile = nullptr;
};

RunState& currentRun();
void resetRun();  // a fresh run: default options, empty search list, no report

// Opens a file through the search list: entry 0 is the name itself, the others entry + "/" +
// name; double quotes in the name are left out. Null when no candidate opens.
std::FILE* openOnSearchList(const char* name, const char* mode);
