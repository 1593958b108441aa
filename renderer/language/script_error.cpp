#include "renderer/runtime/console.h"
#include "renderer/language/lexer.h"
#include "renderer/language/message_text.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

// The end of a file reads as its marker: the user is told of the end of that file instead, on
// its last line.
bool stoppedAtEndOfFile(const Lexer& lexer) { return currentCode(lexer) == kwBbPopfile; }

}  // namespace

// An error in an included file names that file, or its line would read as one of the scene's.
void scriptError(const Lexer& lexer, const char* message) {
  const bool atEnd = stoppedAtEndOfFile(lexer);
  const int line = atEnd && currentLine(lexer) > 0 ? currentLine(lexer) - 1 : currentLine(lexer);
  consolePrint("\nErreur ligne %d", line);
  if (readingIncludedFile(lexer)) printWithUpperName(" du fichier ", currentFileName(lexer), "");
  if (message[0] != '\0') {
    consolePrint(" :\n");
    printWholeText(message);
    if (atEnd) {
      printWithUpperName("\n...bloqué sur la fin du fichier ", currentFileName(lexer), "");
    } else {
      consolePrint("\n...bloqué sur '");
      printWholeText(tokenText(lexer));
      consolePrint("'");
    }
  }
  fatalStop(1);
}

}  // namespace renderer
