#include "renderer/language/preprocessor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/own_files.h"
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "renderer/language/message_text.h"
#include "renderer/runtime/fatal_stop.h"
#include "renderer/runtime/open_on_search_list.h"

namespace renderer {

namespace {

constexpr std::size_t kStreamBufferSize = std::size_t(1) << 20;
// Included files are mostly small: their blocks are smaller than the script's.
constexpr std::size_t kIncludeBufferSize = std::size_t(1) << 16;

constexpr int kWorkBufferSize = 32767;  // expanded line, macro declaration
constexpr int kLineBufferSize = 1024;
constexpr int kMaxNameLength = 79;   // words and macro names
constexpr int kMaxFileNameLength = kNameBufferSize - 1;  // included files: the system's limit
constexpr int kMaxOpenFiles = 20;  // the script and 19 nested inclusions
// Every expansion grows the line by at least two blanks, so the buffer bounds a runaway macro;
// this bound stops it long before the line has been moved thousands of times.
constexpr int kMaxExpansionsPerLine = 4096;

struct MacroDefinition {
  char* name = nullptr;
  char* body = nullptr;
  std::int32_t nameLength = 0;
  std::int32_t bodyLength = 0;
  MacroDefinition* next = nullptr;
};

// A file being read, a block at a time into a buffer of its own: lines are scanned there a run
// of ordinary characters at a time, where reading through the stream loaded and stored the
// stream's own pointer for every character.
struct InputFile {
  std::FILE* file = nullptr;
  bool atEnd = false;
  bool atStart = true;      // nothing read yet: a byte-order mark may come first
  std::string name;         // as the directive wrote it, for the messages
  int line = 0;             // the line being read, 0 for the first (as the parser counts)
  int lineFeedsRead = 0;
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0, position = 0, filled = 0;  // buffer[position, filled) is still to read
};

InputFile openedInput(std::FILE* file, std::string name, std::size_t capacity) {
  InputFile input;
  input.file = file;
  input.name = std::move(name);
  // Left unwritten: a small file touches only the pages it fills.
  input.buffer = std::make_unique_for_overwrite<char[]>(capacity);
  input.capacity = capacity;
  return input;
}

// The next block of the file; false at its end (a read error ends it the same way).
bool refill(InputFile& source) {
  source.position = 0;
  source.filled = std::fread(source.buffer.get(), 1, source.capacity, source.file);
  return source.filled > 0;
}

// The next byte as getc gives it (EOF at the end), taken or only looked at.
int nextByte(InputFile& source) {
  if (source.position == source.filled && !refill(source)) return EOF;
  return static_cast<unsigned char>(source.buffer[source.position++]);
}
int peekByte(InputFile& source) {
  if (source.position == source.filled && !refill(source)) return EOF;
  return static_cast<unsigned char>(source.buffer[source.position]);
}

struct PreprocessorState {
  std::FILE* output = nullptr;
  InputFile includeStack[kMaxOpenFiles];
  int openFiles = 0;
  const SearchList* searchList = nullptr;  // where the script and its included files are found
  MacroDefinition* macroList = nullptr;  // by decreasing name length, newest first among equals
  MacroDefinition* macroBeingDefined = nullptr;  // not yet visible to the expansion
  char* expansion = nullptr;
  char* declaration = nullptr;
  char line[kLineBufferSize] = {};
  // The output's buffer, released after the file is closed.
  std::unique_ptr<char[]> outputBuffer;

  PreprocessorState() = default;
  PreprocessorState(const PreprocessorState&) = delete;
  PreprocessorState& operator=(const PreprocessorState&) = delete;
  ~PreprocessorState();
};

void freeMacro(MacroDefinition* macro) {
  std::free(macro->name);
  std::free(macro->body);
  std::free(macro);
}

// Closes every file and releases the buffers and macros; safe to call twice.
void releaseEverything(PreprocessorState& state) {
  if (state.output) std::fclose(state.output);
  state.output = nullptr;
  for (int i = 0; i < state.openFiles; ++i) std::fclose(state.includeStack[i].file);
  state.openFiles = 0;
  while (state.macroList) {
    MacroDefinition* next = state.macroList->next;
    freeMacro(state.macroList);
    state.macroList = next;
  }
  if (state.macroBeingDefined) freeMacro(state.macroBeingDefined);
  state.macroBeingDefined = nullptr;
  std::free(state.expansion);
  std::free(state.declaration);
  state.expansion = state.declaration = nullptr;
}

PreprocessorState::~PreprocessorState() { releaseEverything(*this); }

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isWordCharacter(unsigned char c) {
  return isLetter(c) || isDigit(c) || c == '+' || c == '.' || c == ':' || c == '\\' || c == '_';
}
bool isBlankOrTab(unsigned char c) { return c == ' ' || c == '\t'; }
bool isSpace(unsigned char c) { return isBlankOrTab(c) || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isPunctuation(unsigned char c) { return c > ' ' && c < 0x7F && !isLetter(c) && !isDigit(c); }

char* skipBlanks(char* text) {
  while (isBlankOrTab(static_cast<unsigned char>(*text))) ++text;
  return text;
}

// Where the preprocessor stopped: the file being read and its line.
void printWhere(const PreprocessorState& state) {
  if (state.openFiles == 0) return;
  const InputFile& source = state.includeStack[state.openFiles - 1];
  printWithUpperName("\nFichier ", source.name.c_str(), "");
  consolePrint(", ligne %d.", source.line);
}

[[noreturn]] void stopWithFatalError(const PreprocessorState& state, const char* what, const char* rule, int limit) {
  consolePrint("\nS T O P !\nPréprocesseur retourne erreur fatale :\n - %s", what);
  consolePrint(rule, limit);
  printWhere(state);
  fatalStop(1);
}

// The name is shown whole, so that the user sees which one is meant.
[[noreturn]] void stopOnLongName(const PreprocessorState& state, const char* name, int length, int limit) {
  consolePrint("\nS T O P !\nPréprocesseur retourne erreur fatale :\n - nom trop long :\n");
  printWholeText(std::string(name, static_cast<std::size_t>(length)).c_str());
  consolePrint("\nUn nom ne doit pas excéder %d caractères.", limit);
  printWhere(state);
  fatalStop(1);
}

[[noreturn]] void stopOnLongExpansion(const PreprocessorState& state) {
  stopWithFatalError(state, "ligne trop longue après expansion des macros.",
                     "\nUne ligne développée ne doit pas excéder %d caractères.", kWorkBufferSize - 1);
}

[[noreturn]] void stopOnLongDeclaration(const PreprocessorState& state) {
  stopWithFatalError(state, "déclaration de macro trop longue.",
                     "\nUne déclaration ne doit pas excéder %d caractères.", kWorkBufferSize - 1);
}

[[noreturn]] void stopOnEndlessMacro(const PreprocessorState& state, const char* name) {
  consolePrint("\nS T O P !\nPréprocesseur retourne erreur fatale :\n - macro %s sans fin.", name);
  consolePrint("\nSon expansion la contient elle-même.");
  printWhere(state);
  fatalStop(1);
}

[[noreturn]] void stopOnWorkFile() {
  consolePrint("\nS T O P !\nImpossible d'utiliser fichiers temporaires.\nDisque dur probablement saturé...");
  fatalStop(1);
}

[[noreturn]] void stopOnUnopenedFile(const PreprocessorState& state, const char* name) {
  printWithUpperName("\nS T O P !\nProblème pour ouvrir ", name, ".\nProcessus interrompu.");
  printWhere(state);
  fatalStop(1);
}

void* allocateWork(std::size_t size, const char* label) {
  return checkAllocation(std::malloc(size), label);
}

// A file name as written in a directive, without its double quotes.
std::string withoutQuotes(const char* name) {
  std::string plain;
  for (; *name; ++name) {
    if (*name != '"') plain += *name;
  }
  return plain;
}

void writeNewFileMarker(PreprocessorState& state, const std::string& name) {
  std::fprintf(state.output, "bb_newfile \"%s\"\n", name.c_str());
}

void skipBlockComment(PreprocessorState& state, InputFile& source) {
  int previous = 0;
  for (int c = nextByte(source); c != EOF; c = nextByte(source)) {
    // Line feeds inside the comment come out at once so that the line count stays right.
    if (c == '\n') {
      std::fputc('\n', state.output);
      ++source.lineFeedsRead;
    }
    if (previous == '*' && c == '/') return;
    previous = c;
  }
}

// Reads one line of the file into state.line, line feed included, comments removed. False at
// the end of the file; a last line without line feed is still a line.
// Several editors start a UTF-8 file with a byte-order mark: it is no part of the script.
void skipByteOrderMark(InputFile& source) {
  source.atStart = false;
  constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
  // The first block holds the first three bytes whenever the file has them.
  if (peekByte(source) == EOF || source.filled - source.position < sizeof kMark) return;
  if (std::memcmp(source.buffer.get() + source.position, kMark, sizeof kMark) == 0) source.position += sizeof kMark;
}

[[noreturn]] void stopOnLongLine(const PreprocessorState& state) {
  consolePrint("\nS T O P !\nPréprocesseur retourne erreur fatale :\n - ligne trop longue.");
  consolePrint("\nUne ligne ne doit pas excéder %d caractères.", kLineBufferSize);
  printWhere(state);
  fatalStop(1);
}

bool readScriptLine(PreprocessorState& state, InputFile& source) {
  if (source.atEnd) return false;
  if (source.atStart) skipByteOrderMark(source);
  source.line = source.lineFeedsRead;
  char* const line = state.line;
  int length = 0;
  bool readSomething = false;
  for (;;) {
    // The run of bytes ahead that need no care, copied at once.
    const char* const run = source.buffer.get() + source.position;
    const char* const end = source.buffer.get() + source.filled;
    const char* stop = run;
    while (stop != end && *stop != '\n' && *stop != '/' && *stop != '\0') ++stop;
    if (stop != run) {
      const int count = static_cast<int>(stop - run);
      if (length + count > kLineBufferSize - 1) stopOnLongLine(state);
      std::memcpy(line + length, run, static_cast<std::size_t>(count));
      length += count;
      source.position += static_cast<std::size_t>(count);
      readSomething = true;
    }
    int c = nextByte(source);
    if (c == EOF) {
      source.atEnd = true;
      if (!readSomething) return false;
      c = '\n';
    }
    readSomething = true;
    if (c == '/' && peekByte(source) == '*') {
      ++source.position;
      skipBlockComment(state, source);
      continue;
    }
    if (c == '\0') c = ' ';  // a stray NUL would cut the line short and lose its line feed
    if (length == kLineBufferSize - 1) stopOnLongLine(state);
    line[length++] = static_cast<char>(c);
    if (c == '\n') {
      ++source.lineFeedsRead;
      break;
    }
  }
  line[length] = '\0';
  return true;
}

// Cuts the line at "//" when the slashes start the line or follow a blank or a punctuation
// character other than "_" (a//b and 1//b are left whole).
void cutLineComment(char* text) {
  for (char* slash = std::strchr(text, '/'); slash != nullptr; slash = std::strchr(slash + 1, '/')) {
    if (slash[1] != '/') continue;
    unsigned char before = slash == text ? ' ' : static_cast<unsigned char>(slash[-1]);
    if (isBlankOrTab(before) || (isPunctuation(before) && before != '_')) {
      slash[0] = '\n';
      slash[1] = '\0';
      return;
    }
  }
}

int wordLength(const char* text) {
  int length = 0;
  while (isWordCharacter(static_cast<unsigned char>(text[length]))) ++length;
  return length;
}

const MacroDefinition* findMacro(const PreprocessorState& state, const char* word, int length) {
  for (const MacroDefinition* macro = state.macroList; macro; macro = macro->next) {
    if (macro->nameLength == length && std::memcmp(macro->name, word, length) == 0) return macro;
  }
  return nullptr;
}

// Expands the macros of the text into state.expansion; inserted bodies are scanned again.
void expandMacros(PreprocessorState& state, const char* text) {
  text = skipBlanks(const_cast<char*>(text));
  std::size_t length = std::strlen(text);
  if (length >= kWorkBufferSize) stopOnLongExpansion(state);
  char* buffer = state.expansion;
  std::memcpy(buffer, text, length + 1);
  int expansions = 0;
  std::size_t position = 0;
  for (;;) {
    while (buffer[position] != '\0' && !isLetter(static_cast<unsigned char>(buffer[position]))) ++position;
    if (buffer[position] == '\0') return;
    int wordSize = wordLength(buffer + position);
    if (wordSize > kMaxNameLength) stopOnLongName(state, buffer + position, wordSize, kMaxNameLength);
    const MacroDefinition* macro = findMacro(state, buffer + position, wordSize);
    if (!macro) {
      position += wordSize;
      continue;
    }
    if (++expansions > kMaxExpansionsPerLine) stopOnEndlessMacro(state, macro->name);
    std::size_t grown = length - wordSize + macro->bodyLength + 2;
    if (grown >= kWorkBufferSize) stopOnLongExpansion(state);
    std::memmove(buffer + position + macro->bodyLength + 2, buffer + position + wordSize,
                 length - position - wordSize + 1);
    buffer[position] = ' ';
    std::memcpy(buffer + position + 1, macro->body, macro->bodyLength);
    buffer[position + 1 + macro->bodyLength] = ' ';
    length = grown;
  }
}

char* copyText(const char* text, std::size_t length, const char* label) {
  char* copy = static_cast<char*>(allocateWork(length + 1, label));
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

void appendToDeclaration(PreprocessorState& state, std::size_t& length, const char* text) {
  std::size_t added = std::strlen(text);
  if (length + added >= kWorkBufferSize) stopOnLongDeclaration(state);
  std::memcpy(state.declaration + length, text, added + 1);
  length += added;
}

// While the declaration ends in "+", that "+" and the blanks before it become one blank and
// the next line of the same file is appended; each such line gives one empty output line.
void joinContinuationLines(PreprocessorState& state, InputFile& source, std::size_t& length) {
  for (;;) {
    std::size_t end = length;
    while (end > 0 && isSpace(static_cast<unsigned char>(state.declaration[end - 1]))) --end;
    if (end == 0 || state.declaration[end - 1] != '+') return;
    std::size_t cut = end - 1;
    while (cut > 0 && isBlankOrTab(static_cast<unsigned char>(state.declaration[cut - 1]))) --cut;
    state.declaration[cut] = ' ';
    state.declaration[cut + 1] = '\0';
    length = cut + 1;
    if (!readScriptLine(state, source)) return;
    char* next = skipBlanks(state.line);
    cutLineComment(next);
    appendToDeclaration(state, length, next);
    std::fputc('\n', state.output);
  }
}

void insertMacro(PreprocessorState& state, MacroDefinition* macro) {
  MacroDefinition** link = &state.macroList;
  while (*link && (*link)->nameLength > macro->nameLength) link = &(*link)->next;
  macro->next = *link;
  *link = macro;
}

void defineMacro(PreprocessorState& state, InputFile& source, const char* text) {
  std::size_t length = 0;
  state.declaration[0] = '\0';
  appendToDeclaration(state, length, text);
  joinContinuationLines(state, source, length);

  const char* name = state.declaration;
  int nameLength = 0;
  while (name[nameLength] != '\0' && !isSpace(static_cast<unsigned char>(name[nameLength]))) ++nameLength;
  if (nameLength > kMaxNameLength) stopOnLongName(state, name, nameLength, kMaxNameLength);

  auto* macro = static_cast<MacroDefinition*>(allocateWork(sizeof(MacroDefinition), "≡ Structure Macro"));
  *macro = MacroDefinition{};
  state.macroBeingDefined = macro;
  macro->name = copyText(name, nameLength, "≡ Définition Macro");
  macro->nameLength = nameLength;

  // Macros already defined are expanded in the body now; the new one is not yet visible.
  expandMacros(state, skipBlanks(state.declaration + nameLength));
  for (char* c = state.expansion; *c; ++c) {
    if (*c == '\n' || *c == '\r') *c = ' ';
  }
  std::size_t bodyLength = std::strlen(state.expansion);
  macro->body = copyText(state.expansion, bodyLength, "≡ Contenu Macro");
  macro->bodyLength = static_cast<std::int32_t>(bodyLength);
  state.macroBeingDefined = nullptr;
  insertMacro(state, macro);
}

void cancelMacro(PreprocessorState& state, const char* text) {
  int length = wordLength(text);
  if (length > kMaxNameLength) stopOnLongName(state, text, length, kMaxNameLength);
  for (MacroDefinition** link = &state.macroList; *link; link = &(*link)->next) {
    MacroDefinition* macro = *link;
    if (macro->nameLength == length && std::memcmp(macro->name, text, length) == 0) {
      *link = macro->next;
      freeMacro(macro);
      return;
    }
  }
}

// Whether the name, looked up as openOnSearchList does, is the file being written: reading it
// would feed the output back into itself without end.
bool namesTheOutput(const SearchList* searchList, const char* name, const char* outputName) {
  namespace fs = std::filesystem;
  static const SearchList kCurrentDirectory;
  const SearchList& list = searchList != nullptr ? *searchList : kCurrentDirectory;
  for (int index = 0; index < list.count && index < kSearchListSize; ++index) {
    fs::path candidate = index == 0 ? fs::path(name) : fs::path(list.entries[index]) / name;
    std::error_code error;
    if (!fs::exists(candidate, error)) continue;
    return fs::equivalent(candidate, outputName, error);
  }
  return false;
}

void includeFile(PreprocessorState& state, const char* outputName, const char* text) {
  int length = 0;
  while (text[length] != '\0' && !isSpace(static_cast<unsigned char>(text[length]))) ++length;
  if (length > kMaxFileNameLength) stopOnLongName(state, text, length, kMaxFileNameLength);
  std::string name = withoutQuotes(std::string(text, length).c_str());
  if (state.openFiles == kMaxOpenFiles) {
    consolePrint("\nS T O P !\nPréprocesseur retourne erreur fatale :\n - inclusions trop imbriquées.");
    consolePrint("\nPas plus de %d fichiers inclus l'un dans l'autre.", kMaxOpenFiles - 1);
    printWithUpperName("\nInclusion de ", name.c_str(), " refusée.");
    printWhere(state);
    fatalStop(1);
  }
  if (namesTheOutput(state.searchList, name.c_str(), outputName)) {
    printWithUpperName("\nS T O P !\nInclusion impossible de ", name.c_str(),
                       ",\nle fichier de travail du préprocesseur.");
    printWhere(state);
    fatalStop(1);
  }
  std::FILE* file = openOnSearchList(state.searchList, name.c_str(), "r");
  if (!file) stopOnUnopenedFile(state, name.c_str());
  state.includeStack[state.openFiles++] = openedInput(file, name, kIncludeBufferSize);
  writeNewFileMarker(state, name);
  printWithUpperName("\n ■ Inclure ", name.c_str(), "");
}

void runDirective(PreprocessorState& state, const char* outputName, InputFile& source, char* text) {
  int length = 0;
  while (text[length] != '\0' && !isSpace(static_cast<unsigned char>(text[length]))) ++length;
  if (length > kMaxNameLength) stopOnLongName(state, text, length, kMaxNameLength);
  std::string word(text, length);
  char* rest = skipBlanks(text + length);
  if (word == "inclure") {
    includeFile(state, outputName, rest);
  } else if (word == "declarer") {
    defineMacro(state, source, rest);
    std::fputc('\n', state.output);
  } else if (word == "annuler") {
    cancelMacro(state, rest);
    std::fputc('\n', state.output);
  } else {
    consolePrint("\nS T O P !\nPréprocesseur bloqué sur commande \"%s\"\n", word.c_str());
    printWhere(state);
    fatalStop(1);
  }
}

[[noreturn]] void abandonOnKey(PreprocessorState& state) {
  releaseEverything(state);
  abortOnKey();
}

void processLine(PreprocessorState& state, const char* outputName, InputFile& source) {
  char* text = skipBlanks(state.line);
  cutLineComment(text);
  if (text[0] == '#') {
    runDirective(state, outputName, source, text + 1);
    return;
  }
  expandMacros(state, text);
  std::fputs(state.expansion, state.output);
}

}  // namespace

int preprocess(const SearchList* searchList, const char* scriptName, const char* outputName) {
  printWithUpperName(" ∙ Analyse syntaxique de ", scriptName, " ∙\n");
  PreprocessorState state;
  state.searchList = searchList;
  state.expansion = static_cast<char*>(allocateWork(kWorkBufferSize, "≡ Espace Préprocesseur"));
  state.declaration = static_cast<char*>(allocateWork(kWorkBufferSize, "≡ Espace Préprocesseur"));

  // The run's own work file, made by the driver, is opened without following a link; any other
  // output is made here as a new file. Either way nothing is written through an existing name.
  state.output = isOwnFile(outputName) ? platform::createFileNoFollow(outputName)
                                       : createOwnFileNamed(outputName, "w");
  if (!state.output) stopOnWorkFile();
  // A large buffer: a script of a million statements makes tens of megabytes of work file,
  // which blocks of the default size would pass in thousands of system calls (the script is
  // read in blocks as large). It is left unwritten: a small script touches a few of its pages.
  state.outputBuffer = std::make_unique_for_overwrite<char[]>(kStreamBufferSize);
  std::setvbuf(state.output, state.outputBuffer.get(), _IOFBF, kStreamBufferSize);
  std::string script = withoutQuotes(scriptName);
  std::FILE* file = openOnSearchList(state.searchList, script.c_str(), "r");
  if (!file) stopOnUnopenedFile(state, script.c_str());
  state.includeStack[state.openFiles++] = openedInput(file, script, kStreamBufferSize);
  writeNewFileMarker(state, script);

  while (state.openFiles > 0) {
    if (platform::keyPending()) abandonOnKey(state);
    InputFile& source = state.includeStack[state.openFiles - 1];
    if (!readScriptLine(state, source)) {
      std::fclose(source.file);
      source.buffer.reset();
      --state.openFiles;
      std::fputs("bb_popfile\n", state.output);
      continue;
    }
    processLine(state, outputName, source);
  }

  // A full disk shows here, not later as a script that seems to end early.
  const bool written = !std::ferror(state.output);
  const bool closed = std::fclose(state.output) == 0;
  state.output = nullptr;
  if (!written || !closed) stopOnWorkFile();
  releaseEverything(state);
  consolePrint("\n\n");
  return 0;
}

}  // namespace renderer
