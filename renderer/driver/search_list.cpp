#include "renderer/driver/search_list.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace renderer {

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

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the next blank-separated word of the file, as "%s" would, except that a part between
// double quotes may hold blanks (a folder such as "/home/me/Mes images"); the quotes themselves
// are left out. Returns false at the end of the file. A word that reaches the path limit keeps
// what fits in `word` and sets `tooLong`.
bool readWord(std::FILE* file, char (&word)[kNameBufferSize], bool& tooLong) {
  int c = std::getc(file);
  while (c != EOF && isBlank(c)) c = std::getc(file);
  if (c == EOF) return false;
  std::size_t length = 0;
  tooLong = false;
  bool quoted = false;
  for (; c != EOF && (quoted || !isBlank(c)); c = std::getc(file)) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (length < kNameBufferSize - 1)
      word[length++] = static_cast<char>(c);
    else
      tooLong = true;
  }
  word[length] = '\0';
  return true;
}

// Reads up to `wanted` words of the file.
EnvironmentTokens readEnvironmentTokens(const char* fileName, int wanted) {
  EnvironmentTokens result;
  std::FILE* file = std::fopen(fileName, "r");
  if (!file) return result;
  char word[kNameBufferSize];
  bool tooLong = false;
  while (result.count < wanted && readWord(file, word, tooLong)) {
    if (tooLong) {
      result.tooLong = true;
      std::memcpy(result.refused, word, kNameBufferSize);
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

bool listHolds(const SearchList& list, const std::string& folder) {
  for (int index = 0; index < list.count; ++index) {
    if (folder == list.entries[index]) return true;
  }
  return false;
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

void appendInstalledFolders(SearchList& list, const std::string& programDirectory) {
  namespace fs = std::filesystem;
  if (programDirectory.empty()) return;
  const fs::path program(programDirectory);
  for (const fs::path& base : {program, program / ".." / "share" / "kaleid"}) {
    for (const char* folder : {"SCENES", "TEXTURES", "OBJETS"}) {
      if (list.count >= kSearchListSize) return;
      const std::string candidate = (base / folder).lexically_normal().string();
      std::error_code error;
      // A folder whose name does not fit is left out: these entries are a help, not a setting.
      if (candidate.size() >= kNameBufferSize || !fs::is_directory(candidate, error)) continue;
      if (listHolds(list, candidate)) continue;
      copyEntry(list.entries[list.count++], candidate.c_str(), candidate.size());
    }
  }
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

}  // namespace renderer
