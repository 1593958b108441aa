#include "renderer/runtime/console.h"
#include "renderer/language/lexer.h"
#include "renderer/language/message_text.h"
#include "renderer/runtime/fatal_stop.h"

namespace {

// The end of a file reads as its marker: the user is told of the end of that file instead, on
// its last line.
bool stoppedAtEndOfFile() { return currentCode() == kwBbPopfile; }

}  // namespace

// An error in an included file names that file, or its line would read as one of the scene's.
void scriptError(const char* message) {
  const bool atEnd = stoppedAtEndOfFile();
  const int line = atEnd && currentLine() > 0 ? currentLine() - 1 : currentLine();
  consolePrint("\nErreur ligne %d", line);
  if (readingIncludedFile()) printWithUpperName(" du fichier ", currentFileName(), "");
  if (message[0] != '\0') {
    consolePrint(" :\n");
    printWholeText(message);
    if (atEnd) {
      printWithUpperName("\n...bloqué sur la fin du fichier ", currentFileName(), "");
    } else {
      consolePrint("\n...bloqué sur '");
      printWholeText(tokenText());
      consolePrint("'");
    }
  }
  fatalStop(1);
}
