#include "launcher/archive/archive_reader.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include "launcher/archive/archive_format.h"
#include "launcher/archive/archive_messages.h"
#include "launcher/archive/archive_methods.h"
#include "launcher/launcher_console.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/package_files.h"

namespace launcher {

namespace {

std::uint32_t unpackedFileLimit = 0xFFFFFFFFu;

constexpr char kBadHeader[] = "Mauvaise entête en archive.\n";
constexpr char kNoMemory[] = "Dépasse la capacité mémoire maximale.\n";

// What a failed method says: the kind, the text before the entry's name and the text after it
// (no name when `after` is null).
struct FailureText {
  int kind;
  const char* text;
  const char* after;
};

constexpr FailureText kStoredFailure = {kMessageError, "Erreur d'écriture sur '", "'.\n"};
constexpr FailureText kReadFailure = {kMessageFatal, "Erreur de lecture en décompression.\n", nullptr};
constexpr FailureText kMemoryFailure = {kMessageFatal, kNoMemory, nullptr};
constexpr FailureText kStackFailure = {kMessageFatal, "Dépassement de pile en décompression.\n", nullptr};
constexpr FailureText kTableFailure = {kMessageFatal, "Mauvaise table de codes.\n", nullptr};
constexpr FailureText kTooLongFailure = {kMessageError, "Données plus longues que le fichier annoncé pour '",
                                         "' : archive endommagée.\n"};

constexpr int kStatusCount = static_cast<int>(UnpackStatus::TooLong) + 1;

// By method, then by status in the order of UnpackStatus (Ok first, never shown).
constexpr FailureText kFailures[kPackingMethodCount][kStatusCount] = {
    {kStoredFailure, kStoredFailure, kStoredFailure, kMemoryFailure, kStackFailure, kTableFailure,
     kTooLongFailure},
    {kReadFailure, kReadFailure, {kMessageFatal, "Erreur d'écriture en décompression.\n", nullptr},
     kMemoryFailure, kStackFailure, kTableFailure, kTooLongFailure},
    {kReadFailure, kReadFailure, {kMessageFatal, "plus de place sur le disque dur.", nullptr},
     kMemoryFailure, kStackFailure, kTableFailure, kTooLongFailure},
};

FailureText failureText(int method, UnpackStatus status) {
  return kFailures[method][static_cast<int>(status)];
}

// One entry's packed data, and nothing past it.
struct PackedData {
  std::FILE* archive;
  std::uint32_t left;
  bool positioned;
};

long readPacked(void* context, unsigned char* buffer, std::size_t count) {
  PackedData& data = *static_cast<PackedData*>(context);
  if (!data.positioned) return -1;
  if (count > data.left) count = data.left;
  if (count == 0) return 0;
  const std::size_t got = std::fread(buffer, 1, count, data.archive);
  if (got == 0 && std::ferror(data.archive)) return -1;
  data.left -= static_cast<std::uint32_t>(got);
  return static_cast<long>(got);
}

bool writeUnpacked(void* context, const unsigned char* bytes, std::size_t count) {
  return std::fwrite(bytes, 1, count, static_cast<std::FILE*>(context)) == count;
}

bool readAt(std::FILE* archive, std::uint32_t offset, unsigned char* bytes, std::size_t count) {
  return std::fseek(archive, static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fread(bytes, 1, count, archive) == count;
}

bool needsLaterVersion(const ArchiveEntry& entry) {
  return entry.majorNeeded > 2 || (entry.majorNeeded == 2 && entry.minorNeeded > 1);
}

struct Unpacking {
  std::FILE* archive = nullptr;
  std::string archiveName;  // its own name, without the folder
  int crcMismatch = 0;
};

// An entry is written under a name of its own first, checked, and only then put in its place.
constexpr char kUnpackPrefix[] = "kld-unpack-";

bool sameName(const std::string& first, const std::string& second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(first[i])) !=
        std::tolower(static_cast<unsigned char>(second[i])))
      return false;
  return true;
}

// The package's own files, whatever the case of the name (on DOS it did not count): an entry
// of that name would replace a program, the archive being read or a file between programs.
bool namesAPackageFile(const Unpacking& run, const std::string& name) {
  static constexpr const char* kPackageFiles[] = {
      platform::kLauncherProgram,  platform::kRendererProgram,  platform::kViewerProgram,
      platform::kSetupProgram,     platform::kFrontEndArchive,  platform::kMachineFile,
      platform::kPackagePathFile,  platform::kEnvironmentFile,  platform::kElapsedTimeFile,
      platform::kGifDoneFile,      platform::kViewerConfigFile, "logosvga.pic",
      "logovga.pic"};
  for (const char* own : kPackageFiles)
    if (sameName(name, own)) return true;
  return sameName(name, run.archiveName);
}

[[noreturn]] void fatal(Unpacking& run, const char* text) {
  std::fclose(run.archive);
  archiveFatal(text);
}

void unpackEntry(Unpacking& run, const ArchiveEntry& entry) {
  const std::string name = entryName(entry);
  if (!isSafeEntryName(entry) || namesAPackageFile(run, name)) {
    archiveMessage(kMessageError, "Nom de fichier refusé en archive : '", name, "'.\n");
    return;
  }
  if (needsLaterVersion(entry) || entry.method >= kPackingMethodCount) {
    archiveMessage(kMessageError, "Blocs compactés inutilisables avec ce programme d'installation.",
                   name, ".\n");
    return;
  }
  // The declared size must fit the disk: the output never grows past it.
  const long long freeBytes = platform::freeDiskBytes();
  if (freeBytes >= 0 && static_cast<long long>(entry.unpackedSize) > freeBytes) {
    archiveMessage(kMessageError, "Pas assez de place sur le disque pour '", name, "'.\n");
    return;
  }
  std::string temporary;
  std::FILE* output = platform::createFreshFile(kUnpackPrefix, temporary);
  if (!output) {
    archiveMessage(kMessageError, "Impossible d'ouvrir '", name, "' pour vérification.\n");
    return;
  }
  PackedData data{run.archive, entry.packedSize,
                  std::fseek(run.archive, static_cast<long>(entry.dataOffset), SEEK_SET) == 0};
  const codecs::ByteSource source{readPacked, &data};
  const std::uint32_t limit = entry.unpackedSize < unpackedFileLimit ? entry.unpackedSize : unpackedFileLimit;
  UnpackTarget target{codecs::routineSink(writeUnpacked, output), limit, 0, 0};
  UnpackStatus outcome = kUnpackMethods[entry.method](source, entry.packedSize, target);
  if (std::fclose(output) != 0 && outcome == UnpackStatus::Ok) outcome = UnpackStatus::WriteFailed;
  if (outcome != UnpackStatus::Ok) {
    std::remove(temporary.c_str());
    const FailureText failure = failureText(entry.method, outcome);
    if (failure.kind == kMessageFatal) std::fclose(run.archive);
    if (failure.after)
      archiveMessage(failure.kind, failure.text, name, failure.after);
    else
      archiveMessage(failure.kind, failure.text);
    return;
  }
  // A file whose check value differs is damaged: it is not kept.
  if (target.crc != entry.crc) {
    std::remove(temporary.c_str());
    launcherPrint("\aAttention : Problème de CRC.\n");
    run.crcMismatch = 1;
    return;
  }
  // The checked file takes the entry's place: a link or anything else of that name is
  // replaced, never written through.
  if (!platform::replaceFile(temporary.c_str(), name.c_str())) {
    std::remove(temporary.c_str());
    archiveMessage(kMessageError, "Impossible d'ouvrir '", name, "' pour vérification.\n");
  }
}

}  // namespace

int unpackArchive(const std::string& archiveName) {
  std::string name = archiveName;
  const std::size_t lastSeparator = name.rfind('/');
  const std::size_t baseStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
  if (name.find('.', baseStart) == std::string::npos) name += ".sm";

  Unpacking run;
  run.archiveName = name.substr(baseStart);
  // Only a regular file is read: a FIFO of that name would hold the launcher for ever.
  run.archive = platform::openRegularFile(name.c_str());
  if (!run.archive) archiveFatal("Impossible d'ouvrir ", name, ".\n");

  unsigned char headerBytes[kArchiveHeaderSize];
  if (!readAt(run.archive, 0, headerBytes, sizeof headerBytes)) fatal(run, kBadHeader);
  // The header's own tag is not checked: the entries' tags tell a damaged directory.
  const ArchiveHeader header = decodeArchiveHeader(headerBytes);

  // Every entry is read once: a chain that comes back to an entry is damaged.
  std::set<std::uint32_t> visited;
  std::uint32_t offset = header.firstEntry;
  for (;;) {
    if (!visited.insert(offset).second) fatal(run, "Chaîne d'entrées bouclée en archive.\n");
    unsigned char entryBytes[kArchiveEntrySize];
    if (!readAt(run.archive, offset, entryBytes, sizeof entryBytes)) fatal(run, kBadHeader);
    const ArchiveEntry entry = decodeArchiveEntry(entryBytes);
    if (entry.tag != kArchiveTag) fatal(run, kBadHeader);
    if (entry.nextEntry == 0) break;
    unpackEntry(run, entry);
    offset = entry.nextEntry;
  }
  std::fclose(run.archive);
  return run.crcMismatch;
}

void limitUnpackedFileSize(std::uint32_t bytes) { unpackedFileLimit = bytes; }

}  // namespace launcher
