/*
 * Creates files that must not exist yet, records their names in currentRun().ownFiles, and deletes
 * only what is recorded there. Replacing a file builds on this: beginReplacing opens a temporary
 * file, the caller writes to its stream, and finishReplacing renames it over the target or
 * abandonReplacing discards it. The target is not touched before that rename.
 */
#include "renderer/runtime/own_files.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "platform/files.h"

namespace renderer {

namespace {

constexpr int kNameAttempts = 100;
constexpr int kSuffixLength = 6;
constexpr char kSuffixCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// A suffix nobody can guess ahead of the run, so that no other file can be waiting under it.
void appendSuffix(char* name) {
  static std::random_device source;
  // The bounds are inclusive and sizeof counts the terminator: 37 - 2 = 35 is the index of the
  // last of the 36 characters.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kSuffixCharacters) - 2);
  *name++ = '.';
  for (int i = 0; i < kSuffixLength; ++i) *name++ = kSuffixCharacters[pick(source)];
  *name = '\0';
}

// "x" creates the file only when no file, folder or link of that name exists.
std::string exclusiveMode(const char* mode) { return std::string(mode) + "x"; }

// A name listed already is not added again; a new one takes the first empty slot.
void noteOwnFile(const char* name) {
  OwnFiles& own = currentRun().ownFiles;
  for (const auto& slot : own.names)
    if (std::strcmp(slot, name) == 0) return;
  for (auto& slot : own.names) {
    if (slot[0] != '\0') continue;
    std::snprintf(slot, sizeof slot, "%s", name);
    return;
  }
}

}  // namespace

std::FILE* createOwnFile(const char* stem, char (&name)[kNameBufferSize], const char* mode) {
  const std::size_t stemLength = std::strlen(stem);
  name[0] = '\0';
  // Room is needed for the stem, the dot, six characters and the terminator. On failure the name
  // is left empty, which isOwnFile and forgetOwnFile ignore.
  if (stemLength + 1 + kSuffixLength >= sizeof name) return nullptr;
  const std::string exclusive = exclusiveMode(mode);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::memcpy(name, stem, stemLength);
    appendSuffix(name + stemLength);
    if (std::FILE* file = std::fopen(name, exclusive.c_str())) {
      noteOwnFile(name);
      return file;
    }
    // Only a name already taken is worth another try; a full or closed folder is not.
    if (errno != EEXIST) break;
  }
  name[0] = '\0';
  return nullptr;
}

std::FILE* createOwnFileNamed(const char* name, const char* mode) {
  // A longer name would be cut in its slot, and the later removal would then miss the file.
  if (std::strlen(name) >= kNameBufferSize) return nullptr;
  std::FILE* file = std::fopen(name, exclusiveMode(mode).c_str());
  if (file) noteOwnFile(name);
  return file;
}

bool isOwnFile(const char* name) {
  // Free slots are empty strings, so an empty name would otherwise match one of them.
  if (name[0] == '\0') return false;
  for (const auto& slot : currentRun().ownFiles.names)
    if (std::strcmp(slot, name) == 0) return true;
  return false;
}

void forgetOwnFile(const char* name) {
  if (name[0] == '\0') return;
  for (auto& slot : currentRun().ownFiles.names)
    if (std::strcmp(slot, name) == 0) slot[0] = '\0';
}

void removeOwnFile(const char* name) {
  if (!isOwnFile(name)) return;
  std::remove(name);
  forgetOwnFile(name);
}

void removeOwnFiles() {
  for (auto& slot : currentRun().ownFiles.names) {
    if (slot[0] == '\0') continue;
    std::remove(slot);
    slot[0] = '\0';
  }
}

bool beginReplacing(ReplacingFile& file, const char* target, const char* mode) {
  file = ReplacingFile{};
  if (std::strlen(target) >= sizeof file.target) return false;
  std::snprintf(file.target, sizeof file.target, "%s", target);
  // Using the target as the stem puts the temporary file in the same folder, so the rename does
  // not have to cross file systems.
  file.stream = createOwnFile(target, file.temporary, mode);
  return file.stream != nullptr;
}

void abandonReplacing(ReplacingFile& file) {
  if (file.stream) std::fclose(file.stream);
  file.stream = nullptr;
  removeOwnFile(file.temporary);
}

bool finishReplacing(ReplacingFile& file) {
  if (!file.stream) return false;
  // Write errors may show up late, so the stream's error flag, the sync and the close must all
  // succeed before the rename. The close stands apart so that it happens even after a failed
  // write.
  const bool written = !std::ferror(file.stream) && platform::syncFile(file.stream);
  const bool closed = std::fclose(file.stream) == 0;
  file.stream = nullptr;
  if (!written || !closed || std::rename(file.temporary, file.target) != 0) {
    removeOwnFile(file.temporary);
    return false;
  }
  // The temporary name no longer exists after the rename; keeping it listed would let a later stop
  // delete whatever file had taken that name.
  forgetOwnFile(file.temporary);
  return true;
}

bool replaceWithText(const char* target, const char* text) {
  ReplacingFile file;
  if (!beginReplacing(file, target, "w")) return false;
  if (std::fputs(text, file.stream) < 0) {
    abandonReplacing(file);
    return false;
  }
  return finishReplacing(file);
}

}  // namespace renderer
