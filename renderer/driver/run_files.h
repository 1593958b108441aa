#pragma once
// The names of every file of a run, from the scene name S and the output directory D.
#include "platform/package_files.h"
#include "renderer/runtime/run_state.h"

namespace renderer {

// The stem of the run's preprocessed text; each run adds a suffix of its own.
constexpr char kPreprocessedFileName[] = "preproc";
inline constexpr auto& kElapsedTimeFileName = platform::kElapsedTimeFile;
inline constexpr auto& kGifAcknowledgementFileName = platform::kGifDoneFile;

// S, S.art, D/S.kld, D/S and D/S.rap (D empty: the current directory, no separator).
// False, with the files left empty, when a name would not fit the system's path limit.
bool nameRunFiles(RunFiles& files, const char* sceneName, const char* outputDirectory);

// Creates the run's own preprocessed file, "preproc." and a suffix no other run uses, as a new
// empty file in the current directory, and names it in files.preprocessed. False when no such
// file can be created.
bool createPreprocessedFile(RunFiles& files);

}  // namespace renderer
