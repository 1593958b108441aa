#pragma once
// The names of every file of a run, from the scene name S and the output directory D.
#include "platform/package_files.h"
#include "renderer/runtime/run_state.h"

constexpr char kPreprocessedFileName[] = "preproc";
inline constexpr auto& kElapsedTimeFileName = platform::kElapsedTimeFile;
inline constexpr auto& kGifAcknowledgementFileName = platform::kGifDoneFile;

// S, S.art, D/S.kld, D/S and D/S.rap (D empty: the current directory, no separator).
// False, with the files left empty, when a name would not fit its 79 characters.
bool nameRunFiles(RunFiles& files, const char* sceneName, const char* outputDirectory);
