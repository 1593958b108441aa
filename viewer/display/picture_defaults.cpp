/*
 * Reads and rewrites a file of fixed-size records holding display settings by picture name. The
 * encode and decode functions convert between a PictureDefaults and its bytes, and the file
 * functions move whole records only. Saving goes through removal first, so a name has one record
 * afterwards. Names are cut by storedName before they are compared, so that a long name still
 * meets its shortened record.
 */
#include "viewer/display/picture_defaults.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "codecs/byte_order.h"

namespace viewer {
using namespace codecs;

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The handle is null when opening fails, and fclose is then not called. Callers test it before
// use.
FileHandle openFile(const std::string& name, const char* how) {
  return FileHandle(std::fopen(name.c_str(), how), &std::fclose);
}

// Keeps the low 16 bits, so -1 is stored as ff ff and getLittle16 reads it back as -1. Values
// outside -32768 to 32767 come back changed.
void putLittle16(std::uint8_t* at, int value) {
  codecs::storeLittleEndian16(at, static_cast<std::uint16_t>(value));
}

int getLittle16(const std::uint8_t* at) { return static_cast<std::int16_t>(codecs::littleEndian16(at)); }

std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 0xff); }
int signExtended(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
unsigned char foldedCase(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldedCase(static_cast<unsigned char>(a[i])) !=
        foldedCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The name as it is stored: cut to what fits before the terminating zero.
std::string storedName(const std::string& name) {
  // Without a zero in the name, find gives npos, the largest value, and the minimum picks 12.
  const std::size_t end = name.find('\0');
  return name.substr(0, std::min<std::size_t>(end, kDefaultsNameSize - 1));
}

// A short read counts as no record, so a cut tail ends the loop just as the end of the file does.
bool readRecord(std::FILE* file, DefaultsRecordBytes& bytes) {
  return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool writeRecord(std::FILE* file, const DefaultsRecordBytes& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

DefaultsRecordBytes encodePictureDefaults(const PictureDefaults& defaults) {
  // Starts all zero, which supplies the name's terminator and clears the name bytes behind it.
  DefaultsRecordBytes bytes{};
  const std::string name = storedName(defaults.name);
  for (std::size_t i = 0; i < name.size(); ++i) bytes[i] = static_cast<std::uint8_t>(name[i]);
  bytes[13] = lowByte(defaults.colourClass);
  bytes[14] = lowByte(defaults.reduction);
  bytes[15] = lowByte(defaults.adjustment.red);
  bytes[16] = lowByte(defaults.adjustment.green);
  bytes[17] = lowByte(defaults.adjustment.blue);
  bytes[18] = lowByte(defaults.adjustment.contrast);
  bytes[19] = lowByte(defaults.adjustment.brightness);
  putLittle16(&bytes[20], defaults.windowLeft);
  putLittle16(&bytes[22], defaults.windowTop);
  putLittle16(&bytes[24], defaults.modeWidth);
  putLittle16(&bytes[26], defaults.modeHeight);
  return bytes;
}

PictureDefaults decodePictureDefaults(const DefaultsRecordBytes& bytes) {
  PictureDefaults defaults;
  int length = 0;
  while (length < kDefaultsNameSize && bytes[length] != 0) ++length;
  defaults.name.assign(reinterpret_cast<const char*>(bytes.data()), length);
  // Colour class and reduction are read unsigned, 0 to 255, unlike the five adjustments: a stored
  // -1 comes back as 255.
  defaults.colourClass = bytes[13];
  defaults.reduction = bytes[14];
  defaults.adjustment.red = signExtended(bytes[15]);
  defaults.adjustment.green = signExtended(bytes[16]);
  defaults.adjustment.blue = signExtended(bytes[17]);
  defaults.adjustment.contrast = signExtended(bytes[18]);
  defaults.adjustment.brightness = signExtended(bytes[19]);
  defaults.windowLeft = getLittle16(&bytes[20]);
  defaults.windowTop = getLittle16(&bytes[22]);
  defaults.modeWidth = getLittle16(&bytes[24]);
  defaults.modeHeight = getLittle16(&bytes[26]);
  return defaults;
}

std::optional<PictureDefaults> findPictureDefaults(const std::string& folder,
                                                   const std::string& pictureName) {
  FileHandle file = openFile(folder + kDefaultsFileName, "rb");
  if (!file) return std::nullopt;
  // Names alike in their first 12 characters therefore share one record.
  const std::string wanted = storedName(pictureName);
  std::optional<PictureDefaults> found;
  DefaultsRecordBytes bytes;
  while (readRecord(file.get(), bytes)) {
    PictureDefaults record = decodePictureDefaults(bytes);
    // The search goes on after a match, so that a later record overrides an earlier one.
    if (sameName(record.name, wanted)) found = record;
  }
  return found;
}

bool removeDefaults(const std::string& folder, const std::string& pictureName) {
  const std::string defaultsName = folder + kDefaultsFileName;
  const std::string workName = folder + kDefaultsWorkFileName;
  FileHandle source = openFile(defaultsName, "rb");
  if (!source) return true;
  const std::string wanted = storedName(pictureName);
  bool copied = true;
  {
    // This block ends with the work file closed, before the rename. The handle is released to
    // fclose by hand because the close result is needed, and fclose stands left of the && so that
    // it runs even after a failed copy.
    FileHandle work = openFile(workName, "wb");
    if (!work) return false;
    DefaultsRecordBytes bytes;
    while (copied && readRecord(source.get(), bytes)) {
      if (!sameName(decodePictureDefaults(bytes).name, wanted))
        copied = writeRecord(work.get(), bytes);
    }
    // readRecord returns false for a read error as well as for the end. Without this check an
    // error halfway would replace the file with a shortened copy.
    copied = copied && !std::ferror(source.get());
    // Closing flushes: a full disk shows here.
    copied = (std::fclose(work.release()) == 0) && copied;
  }
  source.reset();
  // Renaming over the old file replaces it in one step, so a failure keeps it whole.
  if (!copied || std::rename(workName.c_str(), defaultsName.c_str()) != 0) {
    // Drops the incomplete work file.
    std::remove(workName.c_str());
    return false;
  }
  return true;
}

bool saveDefaults(const std::string& folder, const PictureDefaults& defaults) {
  // The rewrite also drops a cut tail, so the append below begins at a multiple of 28. If it
  // fails, nothing is appended.
  if (!removeDefaults(folder, defaults.name)) return false;
  FileHandle file = openFile(folder + kDefaultsFileName, "ab");
  if (!file) return false;
  const bool written = writeRecord(file.get(), encodePictureDefaults(defaults));
  // Buffered bytes may reach the disk only on closing, so both results count. The close comes
  // first, as a failed write must not skip it.
  return (std::fclose(file.release()) == 0) && written;
}

}  // namespace viewer
