#pragma once
// The layout of the front-end archive: a 34-byte header, then directory entries of 51 bytes
// chained by offset, each pointing at its packed data. All fields are little-endian.
#include <cstddef>
#include <cstdint>
#include <string>

namespace launcher {

constexpr std::uint32_t kArchiveTag = 0xFDC4A7DCu;
constexpr std::size_t kArchiveHeaderSize = 34;
constexpr std::size_t kArchiveHeaderTextSize = 20;
constexpr std::size_t kArchiveEntrySize = 51;
constexpr std::size_t kArchiveNameSize = 13;  // zero-terminated

// Packing methods.
enum PackingMethod : std::uint8_t {
  kMethodStored = 0,
  kMethodLzw = 1,
  kMethodLzh = 2,
};
constexpr int kPackingMethodCount = 3;

struct ArchiveHeader {
  std::uint32_t tag = kArchiveTag;
  std::uint32_t firstEntry = 0;  // offset of the first directory entry
  std::uint32_t check = 0;       // not used when reading
  std::uint8_t major = 2, minor = 0;
};

struct ArchiveEntry {
  std::uint32_t tag = kArchiveTag;
  std::uint8_t type = 1;
  std::uint8_t method = kMethodStored;
  std::uint32_t nextEntry = 0;  // 0: this entry ends the directory
  std::uint32_t dataOffset = 0;
  std::uint16_t date = 0, time = 0;
  std::uint16_t crc = 0;            // of the unpacked bytes
  std::uint32_t unpackedSize = 0;
  std::uint32_t packedSize = 0;
  std::uint8_t majorNeeded = 1, minorNeeded = 0;
  std::uint8_t deleted = 0;
  std::uint32_t commentOffset = 0;
  std::uint16_t commentLength = 0;
  char name[kArchiveNameSize] = {};  // as stored; not always zero-terminated in a damaged file
};

ArchiveHeader decodeArchiveHeader(const unsigned char* bytes);  // kArchiveHeaderSize bytes
void encodeArchiveHeader(const ArchiveHeader& header, unsigned char* bytes);
ArchiveEntry decodeArchiveEntry(const unsigned char* bytes);  // kArchiveEntrySize bytes
void encodeArchiveEntry(const ArchiveEntry& entry, unsigned char* bytes);

// The entry's file name, up to its terminating zero.
std::string entryName(const ArchiveEntry& entry);
// A name that stays inside the target directory: not empty, zero-terminated within its field,
// no separator of either kind, no drive colon, not "." or "..", no control characters.
bool isSafeEntryName(const ArchiveEntry& entry);

}  // namespace launcher
