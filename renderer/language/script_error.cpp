#include "renderer/runtime/console.h"
#include "renderer/language/lexer.h"
#include "renderer/language/message_text.h"
#include "renderer/runtime/fatal_stop.h"

void scriptError(const char* message) {
  consolePrint("\nErreur ligne %d", currentLine());
  if (message[0] != '\0') {
    consolePrint(" :\n");
    printWholeText(message);
    consolePrint("\n...bloqué sur '");
    printWholeText(tokenText());
    consolePrint("'");
  }
  fatalStop(1);
}
