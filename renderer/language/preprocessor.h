#pragma once
// Turns a scene script and its included files into one plain text: comments removed, the
// directives #inclure, #declarer and #annuler carried out, macros expanded, file markers
// written. Each source line gives exactly one output line.

int preprocess(const char* scriptName, const char* outputName);
