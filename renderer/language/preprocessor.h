#pragma once
// Turns a scene script and its included files into one plain text: comments removed, the
// directives #inclure, #declarer and #annuler carried out, macros expanded, file markers
// written. Each source line gives exactly one output line.

// The output is the run's own work file (see own_files.h), or else a name that does not exist
// yet, which then becomes the run's own: a stop removes it, and no file already there is ever
// written over.
int preprocess(const char* scriptName, const char* outputName);
