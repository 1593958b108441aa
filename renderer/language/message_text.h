#pragma once
// Small helpers for the language's messages: texts that may be longer than one console print
// and names shown in upper case.
#include <string>

namespace renderer {

// Prints a text of any length through consolePrint, in pieces below its limit, cut between
// characters.
void printWholeText(const char* text);

// Prints before, the name in upper case, then after (messages that name a file or a word).
void printWithUpperName(const char* before, const char* name, const char* after);

// The name with its ASCII letters in upper case, as the messages show file names.
std::string upperCaseName(const char* name);

}  // namespace renderer
