#pragma once
// Shared by the archive tests: files to pack, an archive written to the current directory,
// and one unpacking run with its exit status and transcript.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/archive/archive_reader.h"
#include "launcher/archive/archive_writer.h"
#include "platform/textscreen.h"
#include "tests/support/testing.h"

namespace launcher {

namespace archivetest {

inline std::vector<unsigned char> bytesOf(const std::string& text) {
  return std::vector<unsigned char>(text.begin(), text.end());
}

// Deterministic noise that no method can shrink.
inline std::vector<unsigned char> noise(std::size_t size, std::uint32_t seed) {
  std::vector<unsigned char> bytes(size);
  for (unsigned char& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<unsigned char>(seed >> 16);
  }
  return bytes;
}

inline void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<unsigned char> readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<unsigned char> packed(const std::vector<ArchiveFile>& files, PackingMethod method) {
  std::vector<unsigned char> archive;
  packArchive(files, method, archive);
  return archive;
}

struct UnpackRun {
  int status = -1;  // -1: returned normally
  int result = -1;  // unpackArchive's value when it returned
  std::string transcript;
};

inline UnpackRun unpack(const std::string& name) {
  testsupport::useScriptedPlatform();
  UnpackRun run;
  run.status = testsupport::runUntilEnd([&] { run.result = unpackArchive(name); });
  run.transcript = platform::consoleTranscript();
  return run;
}

// Offsets inside an archive made by packArchive.
constexpr std::size_t kFirstEntry = kArchiveHeaderSize;
constexpr std::size_t kEntryNext = 6, kEntryData = 10, kEntryCrc = 18, kEntryUnpacked = 20,
                      kEntryPacked = 24, kEntryMajor = 28, kEntryMinor = 29, kEntryName = 38;

inline std::uint32_t get32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

inline void put32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  for (int index = 0; index < 4; ++index) bytes[at + index] = static_cast<unsigned char>(value >> (8 * index));
}

}  // namespace archivetest

}  // namespace launcher
