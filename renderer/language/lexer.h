#pragma once
// The lexer over the preprocessed text: one token at a time, with the line number of the
// current file kept for every error message.
#include <cstddef>
#include <cstdio>

#include "renderer/language/keywords.h"
#include "renderer/runtime/run_state.h"
#include "renderer/scene/vector.h"

namespace renderer {

// One file of the preprocessed text: its name and the line counter saved when another file
// was entered from it.
struct ScriptFileRecord {
  char* name = nullptr;
  int savedLine = 0;
};

struct FileStackCell {
  ScriptFileRecord* record = nullptr;
  FileStackCell* below = nullptr;
};

// A token may be a file name in quotes: as long as the system allows, the terminator included.
constexpr int kTokenCapacity = kNameBufferSize;
constexpr int kNoCharacter = -2;  // nothing put back

// Where the lexer stands in the text of one parse.
struct Lexer {
  std::FILE* input = nullptr;
  const char* text = nullptr;  // input from memory when set
  std::size_t textPosition = 0;
  int putBack = kNoCharacter;

  char token[kTokenCapacity] = {};
  int tokenLength = 0;
  int code = kEndOfText;
  double value = 0;
  bool pushedBack = false;

  int line = 0;
  FileStackCell* files = nullptr;
};

// Makes the lexer read the given open file (the preprocessed text) from its start, with the
// bottom file record naming the scene. The lexer does not close the file.
void startLexer(Lexer& lexer, std::FILE* input, const char* sceneName);
// The same over a text in memory (tests, fuzzing).
void startLexerOnText(Lexer& lexer, const char* text, const char* sceneName);

int nextToken(Lexer& lexer);    // the code of the next token, which becomes current
void ungetToken(Lexer& lexer);  // the next nextToken returns the current code again
int currentCode(const Lexer& lexer);
const char* tokenText(const Lexer& lexer);  // text of the current token
double tokenValue(const Lexer& lexer);      // value of the current number token
double expectNumber(Lexer& lexer);          // a number, or scriptError("Nombre attendu introuvable.")
Vec3 expectVector(Lexer& lexer);            // three numbers, or the "Nombre X/Y/Z attendu..." error
int currentLine(const Lexer& lexer);        // line in the current file, 0 for its first line
const char* currentFileName(const Lexer& lexer);  // the file being read, as its bb_newfile marker names it
bool readingIncludedFile(const Lexer& lexer);     // that file was included by another

void enterFile(Lexer& lexer, const char* name);  // on bb_newfile
void leaveFile(Lexer& lexer);                    // on bb_popfile

// Prints the line number, the message and the blocking token, then stops (level 1).
// An empty message prints the line number alone.
[[noreturn]] void scriptError(const Lexer& lexer, const char* message);

}  // namespace renderer
