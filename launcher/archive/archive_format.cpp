/*
 * Converts the archive's header and directory entries between raw bytes and structs, field by
 * field at fixed offsets, so neither struct padding nor the machine's byte order reaches the file.
 * Decoding judges nothing: tags, offsets and names come out as stored, and checking them is left
 * to the caller. For names, the check here works on the text cut from the fixed field.
 */
#include "launcher/archive/archive_format.h"

#include <cstring>

#include "codecs/byte_order.h"

namespace launcher {
using namespace codecs;

namespace {

// 19 characters with the closing 1Ah, so the 20 bytes copied into the header end with one zero.
constexpr char kHeaderText[kArchiveHeaderTextSize + 1] = "KALEID archive 2.0\x1a";

}  // namespace

ArchiveHeader decodeArchiveHeader(const unsigned char* bytes) {
  ArchiveHeader header;
  header.tag = codecs::littleEndian32(bytes + 20);
  header.firstEntry = codecs::littleEndian32(bytes + 24);
  header.check = codecs::littleEndian32(bytes + 28);
  header.major = bytes[32];
  header.minor = bytes[33];
  return header;
}

void encodeArchiveHeader(const ArchiveHeader& header, unsigned char* bytes) {
  std::memset(bytes, 0, kArchiveHeaderSize);
  std::memcpy(bytes, kHeaderText, kArchiveHeaderTextSize);
  codecs::storeLittleEndian32(bytes + 20, header.tag);
  codecs::storeLittleEndian32(bytes + 24, header.firstEntry);
  codecs::storeLittleEndian32(bytes + 28, header.check);
  bytes[32] = header.major;
  bytes[33] = header.minor;
}

ArchiveEntry decodeArchiveEntry(const unsigned char* bytes) {
  ArchiveEntry entry;
  // Replaces the struct's default tag, so a wrong tag in the file stays visible to the caller.
  entry.tag = codecs::littleEndian32(bytes);
  entry.type = bytes[4];
  entry.method = bytes[5];
  entry.nextEntry = codecs::littleEndian32(bytes + 6);
  entry.dataOffset = codecs::littleEndian32(bytes + 10);
  entry.date = codecs::littleEndian16(bytes + 14);
  entry.time = codecs::littleEndian16(bytes + 16);
  entry.crc = codecs::littleEndian16(bytes + 18);
  entry.unpackedSize = codecs::littleEndian32(bytes + 20);
  entry.packedSize = codecs::littleEndian32(bytes + 24);
  entry.majorNeeded = bytes[28];
  entry.minorNeeded = bytes[29];
  entry.deleted = bytes[30];
  entry.commentOffset = codecs::littleEndian32(bytes + 32);
  entry.commentLength = codecs::littleEndian16(bytes + 36);
  std::memcpy(entry.name, bytes + 38, kArchiveNameSize);
  return entry;
}

void encodeArchiveEntry(const ArchiveEntry& entry, unsigned char* bytes) {
  // Byte 31 belongs to no field; clearing the record first gives it a fixed value.
  std::memset(bytes, 0, kArchiveEntrySize);
  codecs::storeLittleEndian32(bytes, entry.tag);
  bytes[4] = entry.type;
  bytes[5] = entry.method;
  codecs::storeLittleEndian32(bytes + 6, entry.nextEntry);
  codecs::storeLittleEndian32(bytes + 10, entry.dataOffset);
  codecs::storeLittleEndian16(bytes + 14, entry.date);
  codecs::storeLittleEndian16(bytes + 16, entry.time);
  codecs::storeLittleEndian16(bytes + 18, entry.crc);
  codecs::storeLittleEndian32(bytes + 20, entry.unpackedSize);
  codecs::storeLittleEndian32(bytes + 24, entry.packedSize);
  bytes[28] = entry.majorNeeded;
  bytes[29] = entry.minorNeeded;
  bytes[30] = entry.deleted;
  codecs::storeLittleEndian32(bytes + 32, entry.commentOffset);
  codecs::storeLittleEndian16(bytes + 36, entry.commentLength);
  std::memcpy(bytes + 38, entry.name, kArchiveNameSize);
}

std::string entryName(const ArchiveEntry& entry) {
  // The search stops at the field's end, so a name without a zero yields all 13 characters.
  std::size_t length = 0;
  while (length < kArchiveNameSize && entry.name[length] != '\0') ++length;
  return std::string(entry.name, length);
}

bool isSafeEntryName(const ArchiveEntry& entry) {
  const std::string name = entryName(entry);
  // A length of 13 means no zero was found: "abcdefghijklm" is refused, while 12 characters are
  // the longest accepted.
  if (name.empty() || name.size() == kArchiveNameSize) return false;
  if (name == "." || name == "..") return false;
  // Unsigned, so that bytes from 80h up, as in accented letters, don't compare as negative and
  // fall below 0x20.
  for (unsigned char character : name)
    if (character < 0x20 || character == 0x7F || character == '/' || character == '\\' ||
        character == ':')
      return false;
  return true;
}

}  // namespace launcher
