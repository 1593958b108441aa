#include "renderer/language/keywords.h"

#include <cstdint>
#include <cstring>

namespace renderer {

static_assert(sizeof(kKeywordTable) / sizeof(kKeywordTable[0]) == 145,
              "the scene language has 145 keyword texts");

namespace {

constexpr int kKeywordCount = sizeof(kKeywordTable) / sizeof(kKeywordTable[0]);
// Four times the texts, so that probes are short; a power of two for the mask.
constexpr std::uint32_t kSlotCount = 1024;

// FNV-1a over the bytes of a text.
constexpr std::uint32_t hashStep(std::uint32_t hash, unsigned char byte) { return (hash ^ byte) * 16777619u; }
constexpr std::uint32_t kHashStart = 2166136261u;

constexpr std::uint32_t hashOf(const char* text) {
  std::uint32_t hash = kHashStart;
  for (; *text != '\0'; ++text) hash = hashStep(hash, static_cast<unsigned char>(*text));
  return hash;
}

constexpr std::size_t lengthOf(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

// Open addressing: each slot holds 1 + the index of a table entry, or 0 when empty. Texts are
// all distinct, so the first equal text is the table's.
struct KeywordSlots {
  std::int16_t entry[kSlotCount] = {};
  std::uint8_t length[kSlotCount] = {};
};

constexpr KeywordSlots makeSlots() {
  KeywordSlots slots;
  for (int index = 0; index < kKeywordCount; ++index) {
    std::uint32_t slot = hashOf(kKeywordTable[index].text) & (kSlotCount - 1);
    while (slots.entry[slot] != 0) slot = (slot + 1) & (kSlotCount - 1);
    slots.entry[slot] = static_cast<std::int16_t>(index + 1);
    slots.length[slot] = static_cast<std::uint8_t>(lengthOf(kKeywordTable[index].text));
  }
  return slots;
}

constexpr KeywordSlots kSlots = makeSlots();

}  // namespace

int lookupKeyword(const char* word) {
  std::uint32_t hash = kHashStart;
  std::size_t length = 0;
  for (; word[length] != '\0'; ++length) hash = hashStep(hash, static_cast<unsigned char>(word[length]));
  for (std::uint32_t slot = hash & (kSlotCount - 1); kSlots.entry[slot] != 0; slot = (slot + 1) & (kSlotCount - 1)) {
    if (kSlots.length[slot] != length) continue;
    const KeywordEntry& entry = kKeywordTable[kSlots.entry[slot] - 1];
    if (std::memcmp(entry.text, word, length) == 0) return entry.code;
  }
  return kWordOrString;
}

}  // namespace renderer
