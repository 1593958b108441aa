#include <cstring>
#include <filesystem>
#include <system_error>

#include "renderer/runtime/run_state.h"
#include "renderer/runtime/open_on_search_list.h"

namespace renderer {

namespace {

constexpr std::size_t kCandidateSize = 2 * kNameBufferSize + 1;  // an entry, "/" and a name

// entry + "/" + name without its double quotes; false when it does not fit.
bool buildCandidate(const char* entry, const char* name, char (&candidate)[kCandidateSize]) {
  std::size_t length = 0;
  auto append = [&](char character) {
    if (length + 1 >= kCandidateSize) return false;
    candidate[length++] = character;
    return true;
  };
  if (entry[0] != '\0') {
    for (const char* from = entry; *from; ++from)
      if (!append(*from)) return false;
    if (!append('/')) return false;
  }
  for (const char* from = name; *from; ++from)
    if (*from != '"' && !append(*from)) return false;
  candidate[length] = '\0';
  return true;
}

}  // namespace

std::FILE* openOnSearchList(const SearchList* searchList, const char* name, const char* mode) {
  static const SearchList kCurrentDirectory;
  const SearchList& list = searchList != nullptr ? *searchList : kCurrentDirectory;
  char candidate[kCandidateSize];
  for (int index = 0; index < list.count && index < kSearchListSize; ++index) {
    // Entry 0, and any empty entry, is the current directory: the name itself.
    const char* entry = index == 0 ? "" : list.entries[index];
    if (!buildCandidate(entry, name, candidate)) continue;
    // Only a regular file opens: a folder would read as an empty file without a word.
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) continue;
    if (std::FILE* file = std::fopen(candidate, mode)) return file;
  }
  return nullptr;
}

}  // namespace renderer
