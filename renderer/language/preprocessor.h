#pragma once
// Turns a scene script and its included files into one plain text: comments removed, the
// directives #inclure, #declarer and #annuler carried out, macros expanded, file markers
// written. Each source line gives exactly one output line.
#include "renderer/runtime/run_state.h"

namespace renderer {

// The output is the run's own work file (see own_files.h), or else a name that does not exist
// yet, which then becomes the run's own: a stop removes it, and no file already there is ever
// written over.
// The script and its included files are found through the search list (null: the current
// directory).
int preprocess(const SearchList* searchList, const char* scriptName, const char* outputName);

}  // namespace renderer
