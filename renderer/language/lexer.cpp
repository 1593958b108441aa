#include "renderer/language/lexer.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "renderer/runtime/fatal_stop.h"

namespace {

// A token may be a file name in quotes: as long as the system allows, the terminator included.
constexpr int kTokenCapacity = kNameBufferSize;
constexpr int kNoCharacter = -2;     // nothing put back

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

struct LexerState {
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

LexerState lexer;

int readCharacter() {
  if (lexer.putBack != kNoCharacter) {
    int held = lexer.putBack;
    lexer.putBack = kNoCharacter;
    return held;
  }
  if (lexer.text) {
    unsigned char byte = static_cast<unsigned char>(lexer.text[lexer.textPosition]);
    if (byte == 0) return EOF;
    ++lexer.textPosition;
    return byte;
  }
  // The lexer is the file's only reader: no lock per character.
  return lexer.input ? getc_unlocked(lexer.input) : EOF;
}

void putBackCharacter(int character) { lexer.putBack = character; }

// The value of the longest leading part of the text that reads as a decimal number, as strtod
// gives it (1-2 gives 1, "-" gives 0), read by from_chars, which rounds the same way and is
// several times faster; strtod itself takes the values beyond the range of doubles.
double leadingNumber(const char* text, int length) {
  const char* first = text;
  const char* last = text + length;
  if (first != last && *first == '+') {
    ++first;
    if (first != last && (*first == '+' || *first == '-')) return 0.0;
  }
  double value = 0.0;
  const std::from_chars_result read = std::from_chars(first, last, value, std::chars_format::general);
  if (read.ec == std::errc::invalid_argument) return 0.0;
  if (read.ec != std::errc{}) return std::strtod(text, nullptr);
  return value;
}

bool isBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool continuesWord(int c) {
  return isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '\\' || c == ':';
}
bool startsNumber(int c) { return isDigit(c) || c == '+' || c == '-' || c == '.'; }
bool continuesNumber(int c) { return isDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }

void appendToToken(int character) {
  if (lexer.tokenLength == kTokenCapacity - 1) {
    lexer.tokenLength = 0;
    lexer.token[0] = '\0';
    char message[64];
    std::snprintf(message, sizeof message, "Terme trop long : %d caractères au plus.", kTokenCapacity - 1);
    scriptError(message);
  }
  lexer.token[lexer.tokenLength++] = static_cast<char>(character);
  lexer.token[lexer.tokenLength] = '\0';
}

void clearToken() {
  lexer.tokenLength = 0;
  lexer.token[0] = '\0';
}

char* copyName(const char* name) {
  std::size_t size = std::strlen(name) + 1;
  char* copy = static_cast<char*>(checkAllocation(poolAllocate(size), "≡ Nom de scène"));
  std::memcpy(copy, name, size);
  return copy;
}

void pushFileCell(const char* name) {
  FileStackCell* cell = allocateRecord<FileStackCell>("≡ Empilement d'objets en entrée");
  cell->record = allocateRecord<ScriptFileRecord>("≡ Structure de scène");
  cell->record->name = copyName(name);
  cell->below = lexer.files;
  lexer.files = cell;
}

void startOn(std::FILE* input, const char* text, const char* sceneName) {
  lexer = LexerState{};
  lexer.input = input;
  lexer.text = text;
  pushFileCell(sceneName);
}

// A string left open runs to the end of the text: the message shows only its first line, the
// line where it began.
int readString() {
  for (int c = readCharacter(); c != '"'; c = readCharacter()) {
    if (c == EOF) {
      if (char* lineEnd = std::strchr(lexer.token, '\n')) *lineEnd = '\0';
      lexer.code = kWordOrString;
      scriptError("Guillemet fermant oublié.");
    }
    appendToToken(c);
  }
  return kWordOrString;
}

int readWord(int first) {
  appendToToken(first);
  int c = readCharacter();
  for (; continuesWord(c); c = readCharacter()) appendToToken(c);
  putBackCharacter(c);
  return lookupKeyword(lexer.token);
}

int readNumber(int first) {
  appendToToken(first);
  int c = readCharacter();
  for (; continuesNumber(c); c = readCharacter()) appendToToken(c);
  putBackCharacter(c);
  lexer.value = leadingNumber(lexer.token, lexer.tokenLength);
  return kNumber;
}

// The script's bytes are code page 437: the message shows the character the user typed.
[[noreturn]] void rejectCharacter(int character) {
  consolePrint("\nPréprocesseur bloqué sur caractère '%s'.",
               platform::cp437GlyphUtf8(static_cast<unsigned char>(character)));
  consolePrint("\nRevoir le script...");
  scriptError("");
}

int readToken() {
  clearToken();
  int c = readCharacter();
  while (isBlank(c) || c == '[' || c == ']') {
    if (c == '\n') ++lexer.line;
    c = readCharacter();
  }
  if (c == EOF) return kEndOfText;
  // Braces keep their character so that an error can show where it stopped.
  if (c == '{') {
    appendToToken(c);
    return kOpenBrace;
  }
  if (c == '}') {
    appendToToken(c);
    return kCloseBrace;
  }
  if (c == '"') return readString();
  if (isLetter(c)) return readWord(c);
  if (startsNumber(c)) return readNumber(c);
  rejectCharacter(c);
}

}  // namespace

void startLexer(std::FILE* input, const char* sceneName) { startOn(input, nullptr, sceneName); }

void startLexerOnText(const char* text, const char* sceneName) { startOn(nullptr, text, sceneName); }

int nextToken() {
  if (lexer.pushedBack) {
    lexer.pushedBack = false;
    return lexer.code;
  }
  lexer.code = readToken();
  return lexer.code;
}

void ungetToken() { lexer.pushedBack = true; }

int currentCode() { return lexer.code; }

const char* tokenText() { return lexer.token; }

double tokenValue() { return lexer.value; }

double expectNumber() {
  if (nextToken() != kNumber) scriptError("Nombre attendu introuvable.");
  return lexer.value;
}

Vec3 expectVector() {
  Vec3 vector;
  if (nextToken() != kNumber) scriptError("Nombre X attendu...");
  vector.x = lexer.value;
  if (nextToken() != kNumber) scriptError("Nombre Y attendu...");
  vector.y = lexer.value;
  if (nextToken() != kNumber) scriptError("Nombre Z attendu...");
  vector.z = lexer.value;
  return vector;
}

int currentLine() { return lexer.line; }

const char* currentFileName() { return lexer.files ? lexer.files->record->name : ""; }

// The bottom cell names the scene, the next one the script itself: deeper ones are included.
bool readingIncludedFile() {
  return lexer.files && lexer.files->below && lexer.files->below->below;
}

void enterFile(const char* name) {
  if (lexer.files) lexer.files->record->savedLine = lexer.line;
  pushFileCell(name);
  lexer.line = -1;
}

void leaveFile() {
  if (!lexer.files || !lexer.files->below) {
    consolePrint("\nS T O P !\nFichier temporaire tronqué.\nProcessus anormalement arrété.");
    fatalStop(1);
  }
  lexer.files = lexer.files->below;
  lexer.line = lexer.files->record->savedLine;
}
