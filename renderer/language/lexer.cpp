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

namespace renderer {

namespace {

// Inline: the lexer asks for every byte of the script.
[[gnu::always_inline]] inline int readCharacter(Lexer& lexer) {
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

void putBackCharacter(Lexer& lexer, int character) { lexer.putBack = character; }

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

void appendToToken(Lexer& lexer, int character) {
  if (lexer.tokenLength == kTokenCapacity - 1) {
    lexer.tokenLength = 0;
    lexer.token[0] = '\0';
    char message[64];
    std::snprintf(message, sizeof message, "Terme trop long : %d caractères au plus.", kTokenCapacity - 1);
    scriptError(lexer, message);
  }
  lexer.token[lexer.tokenLength++] = static_cast<char>(character);
  lexer.token[lexer.tokenLength] = '\0';
}

void clearToken(Lexer& lexer) {
  lexer.tokenLength = 0;
  lexer.token[0] = '\0';
}

char* copyName(const char* name) {
  std::size_t size = std::strlen(name) + 1;
  char* copy = static_cast<char*>(checkAllocation(poolAllocate(size), "≡ Nom de scène"));
  std::memcpy(copy, name, size);
  return copy;
}

void pushFileCell(Lexer& lexer, const char* name) {
  FileStackCell* cell = allocateRecord<FileStackCell>("≡ Empilement d'objets en entrée");
  cell->record = allocateRecord<ScriptFileRecord>("≡ Structure de scène");
  cell->record->name = copyName(name);
  cell->below = lexer.files;
  lexer.files = cell;
}

void startOn(Lexer& lexer, std::FILE* input, const char* text, const char* sceneName) {
  lexer = Lexer{};
  lexer.input = input;
  lexer.text = text;
  pushFileCell(lexer, sceneName);
}

// A string left open runs to the end of the text: the message shows only its first line, the
// line where it began.
int readString(Lexer& lexer) {
  for (int c = readCharacter(lexer); c != '"'; c = readCharacter(lexer)) {
    if (c == EOF) {
      if (char* lineEnd = std::strchr(lexer.token, '\n')) *lineEnd = '\0';
      lexer.code = kWordOrString;
      scriptError(lexer, "Guillemet fermant oublié.");
    }
    appendToToken(lexer, c);
  }
  return kWordOrString;
}

// The rest of a word or number whose first character is in the token, as the characters
// continuing it: from a text in memory the run is found first and copied at once (a run too
// long for the token takes the character by character way, which stops with its message);
// the character after it is the next one read either way.
template <bool (*continues)(int)>
void readRun(Lexer& lexer) {
  if (lexer.text != nullptr && lexer.putBack == kNoCharacter) {
    const char* start = lexer.text + lexer.textPosition;
    const char* end = start;
    while (continues(static_cast<unsigned char>(*end))) ++end;
    const auto length = static_cast<int>(end - start);
    if (lexer.tokenLength + length < kTokenCapacity - 1) {
      std::memcpy(lexer.token + lexer.tokenLength, start, static_cast<std::size_t>(length));
      lexer.tokenLength += length;
      lexer.token[lexer.tokenLength] = '\0';
      lexer.textPosition += static_cast<std::size_t>(length);
      return;
    }
  }
  int c = readCharacter(lexer);
  for (; continues(c); c = readCharacter(lexer)) appendToToken(lexer, c);
  putBackCharacter(lexer, c);
}

int readWord(Lexer& lexer, int first) {
  appendToToken(lexer, first);
  readRun<continuesWord>(lexer);
  return lookupKeyword(lexer.token);
}

int readNumber(Lexer& lexer, int first) {
  appendToToken(lexer, first);
  readRun<continuesNumber>(lexer);
  lexer.value = leadingNumber(lexer.token, lexer.tokenLength);
  return kNumber;
}

// The script's bytes are code page 437: the message shows the character the user typed.
[[noreturn]] void rejectCharacter(Lexer& lexer, int character) {
  consolePrint("\nPréprocesseur bloqué sur caractère '%s'.",
               platform::cp437GlyphUtf8(static_cast<unsigned char>(character)));
  consolePrint("\nRevoir le script...");
  scriptError(lexer, "");
}

int readToken(Lexer& lexer) {
  clearToken(lexer);
  int c = readCharacter(lexer);
  while (isBlank(c) || c == '[' || c == ']') {
    if (c == '\n') ++lexer.line;
    c = readCharacter(lexer);
  }
  if (c == EOF) return kEndOfText;
  // Braces keep their character so that an error can show where it stopped.
  if (c == '{') {
    appendToToken(lexer, c);
    return kOpenBrace;
  }
  if (c == '}') {
    appendToToken(lexer, c);
    return kCloseBrace;
  }
  if (c == '"') return readString(lexer);
  if (isLetter(c)) return readWord(lexer, c);
  if (startsNumber(c)) return readNumber(lexer, c);
  rejectCharacter(lexer, c);
}

}  // namespace

void startLexer(Lexer& lexer, std::FILE* input, const char* sceneName) { startOn(lexer, input, nullptr, sceneName); }

void startLexerOnText(Lexer& lexer, const char* text, const char* sceneName) { startOn(lexer, nullptr, text, sceneName); }

int nextToken(Lexer& lexer) {
  if (lexer.pushedBack) {
    lexer.pushedBack = false;
    return lexer.code;
  }
  lexer.code = readToken(lexer);
  return lexer.code;
}

void ungetToken(Lexer& lexer) { lexer.pushedBack = true; }

int currentCode(const Lexer& lexer) { return lexer.code; }

const char* tokenText(const Lexer& lexer) { return lexer.token; }

double tokenValue(const Lexer& lexer) { return lexer.value; }

double expectNumber(Lexer& lexer) {
  if (nextToken(lexer) != kNumber) scriptError(lexer, "Nombre attendu introuvable.");
  return lexer.value;
}

Vec3 expectVector(Lexer& lexer) {
  Vec3 vector;
  if (nextToken(lexer) != kNumber) scriptError(lexer, "Nombre X attendu...");
  vector.x = lexer.value;
  if (nextToken(lexer) != kNumber) scriptError(lexer, "Nombre Y attendu...");
  vector.y = lexer.value;
  if (nextToken(lexer) != kNumber) scriptError(lexer, "Nombre Z attendu...");
  vector.z = lexer.value;
  return vector;
}

int currentLine(const Lexer& lexer) { return lexer.line; }

const char* currentFileName(const Lexer& lexer) { return lexer.files ? lexer.files->record->name : ""; }

// The bottom cell names the scene, the next one the script itself: deeper ones are included.
bool readingIncludedFile(const Lexer& lexer) {
  return lexer.files && lexer.files->below && lexer.files->below->below;
}

void enterFile(Lexer& lexer, const char* name) {
  if (lexer.files) lexer.files->record->savedLine = lexer.line;
  pushFileCell(lexer, name);
  lexer.line = -1;
}

void leaveFile(Lexer& lexer) {
  if (!lexer.files || !lexer.files->below) {
    consolePrint("\nS T O P !\nFichier temporaire tronqué.\nProcessus anormalement arrété.");
    fatalStop(1);
  }
  lexer.files = lexer.files->below;
  lexer.line = lexer.files->record->savedLine;
}

}  // namespace renderer
