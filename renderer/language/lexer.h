#pragma once
// The lexer over the preprocessed text: one token at a time, with the line number of the
// current file kept for every error message.
#include <cstdio>

#include "renderer/language/keywords.h"
#include "renderer/scene/vector.h"

// Makes the lexer read the given open file (the preprocessed text) from its start, with the
// bottom file record naming the scene. The lexer does not close the file.
void startLexer(std::FILE* input, const char* sceneName);
// The same over a text in memory (tests, fuzzing).
void startLexerOnText(const char* text, const char* sceneName);

int nextToken();              // the code of the next token, which becomes current
void ungetToken();            // the next nextToken returns the current code again
int currentCode();
const char* tokenText();      // text of the current token
double tokenValue();          // value of the current number token
double expectNumber();        // a number, or scriptError("Nombre attendu introuvable.")
Vec3 expectVector();          // three numbers, or the "Nombre X/Y/Z attendu..." error
int currentLine();            // line in the current file, 0 for its first line
const char* currentFileName();  // the file being read, as its bb_newfile marker names it
bool readingIncludedFile();     // that file was included by another

void enterFile(const char* name);  // on bb_newfile
void leaveFile();                  // on bb_popfile

// Prints the line number, the message and the blocking token, then stops (level 1).
// An empty message prints the line number alone.
[[noreturn]] void scriptError(const char* message);
