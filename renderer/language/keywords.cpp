#include "renderer/language/keywords.h"

#include <cstring>

static_assert(sizeof(kKeywordTable) / sizeof(kKeywordTable[0]) == 145,
              "the scene language has 145 keyword texts");

int lookupKeyword(const char* word) {
  for (const KeywordEntry& entry : kKeywordTable) {
    if (std::strcmp(entry.text, word) == 0) return entry.code;
  }
  return kWordOrString;
}
