#include "launcher/archive/archive_format.h"

#include <cstring>

namespace {

std::uint16_t getLittle16(const unsigned char* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t getLittle32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void putLittle16(std::uint16_t value, unsigned char* bytes) {
  bytes[0] = static_cast<unsigned char>(value);
  bytes[1] = static_cast<unsigned char>(value >> 8);
}

void putLittle32(std::uint32_t value, unsigned char* bytes) {
  for (int index = 0; index < 4; ++index) bytes[index] = static_cast<unsigned char>(value >> (8 * index));
}

constexpr char kHeaderText[kArchiveHeaderTextSize + 1] = "KALEID archive 2.0\x1a";

}  // namespace

ArchiveHeader decodeArchiveHeader(const unsigned char* bytes) {
  ArchiveHeader header;
  header.tag = getLittle32(bytes + 20);
  header.firstEntry = getLittle32(bytes + 24);
  header.check = getLittle32(bytes + 28);
  header.major = bytes[32];
  header.minor = bytes[33];
  return header;
}

void encodeArchiveHeader(const ArchiveHeader& header, unsigned char* bytes) {
  std::memset(bytes, 0, kArchiveHeaderSize);
  std::memcpy(bytes, kHeaderText, kArchiveHeaderTextSize);
  putLittle32(header.tag, bytes + 20);
  putLittle32(header.firstEntry, bytes + 24);
  putLittle32(header.check, bytes + 28);
  bytes[32] = header.major;
  bytes[33] = header.minor;
}

ArchiveEntry decodeArchiveEntry(const unsigned char* bytes) {
  ArchiveEntry entry;
  entry.tag = getLittle32(bytes);
  entry.type = bytes[4];
  entry.method = bytes[5];
  entry.nextEntry = getLittle32(bytes + 6);
  entry.dataOffset = getLittle32(bytes + 10);
  entry.date = getLittle16(bytes + 14);
  entry.time = getLittle16(bytes + 16);
  entry.crc = getLittle16(bytes + 18);
  entry.unpackedSize = getLittle32(bytes + 20);
  entry.packedSize = getLittle32(bytes + 24);
  entry.majorNeeded = bytes[28];
  entry.minorNeeded = bytes[29];
  entry.deleted = bytes[30];
  entry.commentOffset = getLittle32(bytes + 32);
  entry.commentLength = getLittle16(bytes + 36);
  std::memcpy(entry.name, bytes + 38, kArchiveNameSize);
  return entry;
}

void encodeArchiveEntry(const ArchiveEntry& entry, unsigned char* bytes) {
  std::memset(bytes, 0, kArchiveEntrySize);
  putLittle32(entry.tag, bytes);
  bytes[4] = entry.type;
  bytes[5] = entry.method;
  putLittle32(entry.nextEntry, bytes + 6);
  putLittle32(entry.dataOffset, bytes + 10);
  putLittle16(entry.date, bytes + 14);
  putLittle16(entry.time, bytes + 16);
  putLittle16(entry.crc, bytes + 18);
  putLittle32(entry.unpackedSize, bytes + 20);
  putLittle32(entry.packedSize, bytes + 24);
  bytes[28] = entry.majorNeeded;
  bytes[29] = entry.minorNeeded;
  bytes[30] = entry.deleted;
  putLittle32(entry.commentOffset, bytes + 32);
  putLittle16(entry.commentLength, bytes + 36);
  std::memcpy(bytes + 38, entry.name, kArchiveNameSize);
}

std::string entryName(const ArchiveEntry& entry) {
  std::size_t length = 0;
  while (length < kArchiveNameSize && entry.name[length] != '\0') ++length;
  return std::string(entry.name, length);
}

bool isSafeEntryName(const ArchiveEntry& entry) {
  const std::string name = entryName(entry);
  if (name.empty() || name.size() == kArchiveNameSize) return false;
  if (name == "." || name == "..") return false;
  for (unsigned char character : name)
    if (character < 0x20 || character == 0x7F || character == '/' || character == '\\' ||
        character == ':')
      return false;
  return true;
}
