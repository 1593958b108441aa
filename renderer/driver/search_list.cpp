#include "renderer/driver/search_list.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kEnvironmentTokens = 5;
constexpr int kOutputDirectoryToken = 4;
constexpr int kTokensWrittenByLauncher = 4;

struct EnvironmentTokens {
  int count = 0;
  char tokens[kEnvironmentTokens][kNameBufferSize] = {};
  char refused[kNameBufferSize] = {};  // the start of a token too long to keep
  bool tooLong = false;
};

// Reads up to `wanted` whitespace-separated words of the file, as "%s" would.
EnvironmentTokens readEnvironmentTokens(const char* fileName, int wanted) {
  EnvironmentTokens result;
  std::FILE* file = std::fopen(fileName, "r");
  if (!file) return result;
  static char word[kNameBufferSize + 1];
  static_assert(kNameBufferSize == 4096, "the width below reads one character past the limit");
  while (result.count < wanted && std::fscanf(file, "%4096s", word) == 1) {
    if (std::strlen(word) >= kNameBufferSize) {
      result.tooLong = true;
      std::memcpy(result.refused, word, kNameBufferSize - 1);
      break;
    }
    std::memcpy(result.tokens[result.count++], word, std::strlen(word) + 1);
  }
  std::fclose(file);
  return result;
}

void copyEntry(char (&entry)[kNameBufferSize], const char* text, std::size_t length) {
  std::memcpy(entry, text, length);
  entry[length] = '\0';
}

}  // namespace

SearchListResult buildSearchList(SearchList& list, const char* environmentFile, const char* kaleidVariable) {
  list = SearchList{};
  static EnvironmentTokens file;
  file = readEnvironmentTokens(environmentFile, kEnvironmentTokens);
  if (file.tooLong) return {ListStatus::NameTooLong, file.refused};
  for (int index = 0; index < kEnvironmentTokens; ++index) {
    const bool repeatLast = index >= file.count && file.count >= kTokensWrittenByLauncher;
    const char* token = index < file.count ? file.tokens[index] : repeatLast ? file.tokens[file.count - 1] : "";
    copyEntry(list.entries[list.count++], token, std::strlen(token));
  }
  if (!kaleidVariable) return {ListStatus::Built, nullptr};
  const char* segment = kaleidVariable;
  while (*segment && list.count < kSearchListSize) {
    const char* end = std::strchr(segment, ';');
    const std::size_t length = end ? static_cast<std::size_t>(end - segment) : std::strlen(segment);
    if (length >= kNameBufferSize) return {ListStatus::NameTooLong, segment};
    if (length > 0) copyEntry(list.entries[list.count++], segment, length);
    if (!end) break;
    segment = end + 1;
  }
  return {ListStatus::Built, nullptr};
}

SearchListResult readOutputDirectory(const char* environmentFile, char (&directory)[kNameBufferSize]) {
  static EnvironmentTokens file;
  file = readEnvironmentTokens(environmentFile, kOutputDirectoryToken);
  directory[0] = '\0';
  if (file.tooLong) return {ListStatus::NameTooLong, file.refused};
  if (file.count >= kOutputDirectoryToken)
    copyEntry(directory, file.tokens[kOutputDirectoryToken - 1], std::strlen(file.tokens[kOutputDirectoryToken - 1]));
  return {ListStatus::Built, nullptr};
}
