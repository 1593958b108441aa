/*
 * Prints texts of any length through the console in bounded pieces, and builds the upper-case
 * names that messages show.
 */
#include "renderer/language/message_text.h"

#include <cstring>

#include "renderer/runtime/console.h"

namespace renderer {

namespace {
constexpr std::size_t kPieceLength = 120;  // well under the console's 160-byte buffer

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

void printWholeText(const char* text) {
  std::size_t remaining = std::strlen(text);
  while (remaining > 0) {
    // With 300 ASCII bytes left the pieces are 120, 120 and 60. A two-byte character starting at
    // byte 119 moves the first cut back to 119.
    std::size_t piece = remaining < kPieceLength ? remaining : kPieceLength;
    // Never split a UTF-8 sequence between two prints.
    while (piece < remaining && piece > 1 && isContinuationByte(text[piece])) --piece;
    consolePrint("%.*s", static_cast<int>(piece), text);
    text += piece;
    remaining -= piece;
  }
}

std::string upperCaseName(const char* name) {
  std::string upper(name);
  for (char& character : upper) {
    // Bytes of accented UTF-8 characters lie outside a to z and stay unchanged.
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
  return upper;
}

void printWithUpperName(const char* before, const char* name, const char* after) {
  printWholeText(before);
  printWholeText(upperCaseName(name).c_str());
  printWholeText(after);
}

}  // namespace renderer
