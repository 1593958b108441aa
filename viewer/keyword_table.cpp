/*
 * Turns a typed word into a Keyword by trying one array of lower-case spellings from front to
 * back, and turns a Keyword back into its spelling. An index in the array is also the enumerator's
 * value, so both directions are plain casts.
 */
#include "viewer/keyword_table.h"

#include <cstring>
#include <iterator>

namespace viewer {

namespace {

// Order settles ties: "con" starts config, controls and continous, and gives config because it
// stands first. Moving a spelling means moving its enumerator too, as the assertion below compares
// only the count.
constexpr const char* kKeywordNames[] = {
    "clscreen", "notext",   "name",      "title",     "tree",      "drives",   "fifty",
    "clgr",     "usefiles", "long",      "delay",     "keypress",  "config",   "exit",
    "grayscale", "quantize", "dithering", "controls", "lock",      "menu",     "beep",
    "mask",     "shrink",   "panning",   "slideshow", "nolist",    "continous", "initshow",
    "addslide", "path",
};
static_assert(std::size(kKeywordNames) == static_cast<int>(Keyword::Path) + 1,
              "every keyword has its spelling");

constexpr int kShortestKeywordWord = 3;

char lowerCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 'a' - 'A') : c; }

bool startsKeyword(const char* word, const char* keyword) {
  std::size_t i = 0;
  for (; word[i] != '\0'; ++i)
    if (keyword[i] == '\0' || lowerCase(word[i]) != keyword[i]) return false;
  // A word that runs out early arrives here: "cl" fits clscreen but stops at i = 2, so it is
  // refused.
  return i >= kShortestKeywordWord;
}

}  // namespace

Keyword matchKeyword(const char* word) {
  if (!word) return Keyword::None;
  for (int i = 0; i < static_cast<int>(std::size(kKeywordNames)); ++i)
    if (startsKeyword(word, kKeywordNames[i])) return static_cast<Keyword>(i);
  return Keyword::None;
}

const char* keywordName(Keyword keyword) {
  const int index = static_cast<int>(keyword);
  if (index < 0 || index >= static_cast<int>(std::size(kKeywordNames))) return "";
  return kKeywordNames[index];
}

}  // namespace viewer
