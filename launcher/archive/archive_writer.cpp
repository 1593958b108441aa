/*
 * Builds a complete archive in memory. Names are checked first; then come the header, an entry and
 * its packed data for each file, and a closing entry. Offsets are computed from the archive's
 * current size, so each must be taken before its entry is appended.
 */
#include "launcher/archive/archive_writer.h"

#include <cstring>

#include "launcher/archive/archive_crc.h"

namespace launcher {

namespace {

std::vector<unsigned char> packContents(const std::vector<unsigned char>& contents,
                                        PackingMethod method) {
  if (method == kMethodLzw) return packLzw(contents);
  if (method == kMethodLzh) return packLzh(contents);
  return contents;
}

void appendEntry(std::vector<unsigned char>& archive, const ArchiveEntry& entry) {
  unsigned char bytes[kArchiveEntrySize];
  encodeArchiveEntry(entry, bytes);
  archive.insert(archive.end(), bytes, bytes + kArchiveEntrySize);
}

}  // namespace

bool packArchive(const std::vector<ArchiveFile>& files, PackingMethod method,
                 std::vector<unsigned char>& archive) {
  // All names are checked before the archive is touched, so a refusal leaves the caller's vector
  // as it was.
  for (const ArchiveFile& file : files) {
    ArchiveEntry probe;
    if (file.name.size() >= kArchiveNameSize) return false;
    std::memcpy(probe.name, file.name.c_str(), file.name.size());
    if (!isSafeEntryName(probe)) return false;
  }
  archive.assign(kArchiveHeaderSize, 0);
  ArchiveHeader header;
  header.firstEntry = kArchiveHeaderSize;
  // The unsigned subtraction wraps, so that firstEntry and check add up to 0 in 32 bits.
  header.check = 0u - header.firstEntry;
  encodeArchiveHeader(header, archive.data());

  for (const ArchiveFile& file : files) {
    const PackingMethod used = file.method >= 0 ? static_cast<PackingMethod>(file.method) : method;
    const std::vector<unsigned char> packed = packContents(file.contents, used);
    ArchiveEntry entry;
    entry.method = used;
    // The entry is not appended yet, so its data will begin one entry size beyond the present end,
    // and the next entry directly after that data.
    entry.dataOffset = static_cast<std::uint32_t>(archive.size() + kArchiveEntrySize);
    entry.nextEntry = static_cast<std::uint32_t>(entry.dataOffset + packed.size());
    // The check value covers the contents before packing, since the reading side computes it over
    // the unpacked bytes.
    entry.crc = updateArchiveCrc(0, file.contents.data(), file.contents.size());
    entry.unpackedSize = static_cast<std::uint32_t>(file.contents.size());
    entry.packedSize = static_cast<std::uint32_t>(packed.size());
    // The LZH method came with version 2.1 of the format.
    entry.majorNeeded = used == kMethodLzh ? 2 : 1;
    entry.minorNeeded = used == kMethodLzh ? 1 : 0;
    std::memcpy(entry.name, file.name.c_str(), file.name.size());
    appendEntry(archive, entry);
    archive.insert(archive.end(), packed.begin(), packed.end());
  }
  // Type 0 and a next offset of 0 mark the end of the chain; with no files at all, this entry
  // directly follows the header.
  ArchiveEntry closing;
  closing.type = 0;
  closing.nextEntry = 0;
  closing.dataOffset = static_cast<std::uint32_t>(archive.size());
  appendEntry(archive, closing);
  return true;
}

}  // namespace launcher
