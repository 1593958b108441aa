// Damaged archives: each refused with its message, and nothing written outside the directory.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "launcher/archive/archive_messages.h"
#include "launcher/archive/archive_testing.h"
#include "platform/machine.h"

namespace launcher {

namespace {

using namespace archivetest;

// Nine-bit LZW codes, least significant bit first, for hand-made streams.
std::vector<unsigned char> nineBitCodes(const std::vector<int>& codes) {
  std::vector<unsigned char> bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (int code : codes) {
    bits |= static_cast<std::uint32_t>(code) << count;
    for (count += 9; count >= 8; count -= 8, bits >>= 8) bytes.push_back(static_cast<unsigned char>(bits));
  }
  if (count > 0) bytes.push_back(static_cast<unsigned char>(bits));
  return bytes;
}

// An archive of one file "a.txt" whose packed data is replaced by the given bytes.
std::vector<unsigned char> withPackedData(PackingMethod method, const std::vector<unsigned char>& data,
                                          std::uint32_t unpackedSize) {
  std::vector<unsigned char> archive = packed({{"a.txt", {}}, {"b.txt", bytesOf("suivant")}}, kMethodStored);
  std::vector<unsigned char> second(archive.begin() + static_cast<long>(kFirstEntry + kArchiveEntrySize), archive.end());
  archive.resize(kFirstEntry + kArchiveEntrySize);
  archive.insert(archive.end(), data.begin(), data.end());
  const std::uint32_t nextEntry = static_cast<std::uint32_t>(archive.size());
  archive[kFirstEntry + 5] = method;
  put32(archive, kFirstEntry + kEntryNext, nextEntry);
  put32(archive, kFirstEntry + kEntryPacked, static_cast<std::uint32_t>(data.size()));
  put32(archive, kFirstEntry + kEntryUnpacked, unpackedSize);
  // The second entry and its data move behind the new data.
  const std::uint32_t shift = nextEntry - (kFirstEntry + kArchiveEntrySize);
  put32(second, kEntryNext, get32(second, kEntryNext) + shift);
  put32(second, kEntryData, get32(second, kEntryData) + shift);
  archive.insert(archive.end(), second.begin(), second.end());
  return archive;
}

struct Damage {
  const char* title;
  std::function<std::vector<unsigned char>()> archive;
  int status;              // 1 fatal, -1 the run goes on
  const char* transcript;  // the whole transcript
  bool firstUnpacked;      // "a.txt", the damaged entry or the first of the chain
  bool secondUnpacked;     // "b.txt", after it
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.title; }

std::vector<unsigned char> twoFiles() {
  return packed({{"a.txt", bytesOf("premier")}, {"b.txt", bytesOf("suivant")}}, kMethodStored);
}

std::vector<unsigned char> renamed(const char* name) {
  std::vector<unsigned char> archive = twoFiles();
  std::fill_n(archive.begin() + static_cast<long>(kFirstEntry + kEntryName), kArchiveNameSize, 0);
  std::copy(name, name + std::strlen(name), archive.begin() + static_cast<long>(kFirstEntry + kEntryName));
  return archive;
}

const std::vector<Damage>& damages() {
  static const std::vector<Damage> table = {
      {"TruncatedHeader", [] { auto a = twoFiles(); a.resize(20); return a; },
       1, "Message :\nErreur fatale :  Mauvaise entête en archive.\n", false, false},
      // Only the entries' tags are checked: a damaged header tag still finds its entries.
      {"WrongHeaderTag", [] { auto a = twoFiles(); a[20] ^= 0xFF; return a; }, -1, "", true, true},
      {"FirstEntryBeyondTheEnd", [] { auto a = twoFiles(); put32(a, 24, 0x7FFFFFF0u); return a; },
       1, "Message :\nErreur fatale :  Mauvaise entête en archive.\n", false, false},
      {"WrongEntryTag", [] { auto a = twoFiles(); a[kFirstEntry] ^= 0x10; return a; },
       1, "Message :\nErreur fatale :  Mauvaise entête en archive.\n", false, false},
      {"ChainThatComesBack", [] { auto a = twoFiles(); put32(a, get32(a, kFirstEntry + kEntryNext) + kEntryNext, kFirstEntry); return a; },
       1, "Message :\nErreur fatale :  Chaîne d'entrées bouclée en archive.\n", true, true},
      {"EntryPointingAtItself", [] { auto a = twoFiles(); put32(a, kFirstEntry + kEntryNext, kFirstEntry); return a; },
       1, "Message :\nErreur fatale :  Chaîne d'entrées bouclée en archive.\n", true, false},
      {"NameGoingUp", [] { return renamed("../a.txt"); },
       -1, "Message :\nErreur :  Nom de fichier refusé en archive : '../a.txt'.\n", false, true},
      {"AbsoluteName", [] { return renamed("/tmp/a.txt"); },
       -1, "Message :\nErreur :  Nom de fichier refusé en archive : '/tmp/a.txt'.\n", false, true},
      {"BackslashName", [] { return renamed("..\\a.txt"); },
       -1, "Message :\nErreur :  Nom de fichier refusé en archive : '..\\a.txt'.\n", false, true},
      {"DotDot", [] { return renamed(".."); },
       -1, "Message :\nErreur :  Nom de fichier refusé en archive : '..'.\n", false, true},
      {"EmptyName", [] { return renamed(""); },
       -1, "Message :\nErreur :  Nom de fichier refusé en archive : ''.\n", false, true},
      {"NameWithoutEnd", [] { return renamed("abcdefghijklm"); },
       -1, "Message :\nErreur :  Nom de fichier refusé en archive : 'abcdefghijklm'.\n", false, true},
      {"UnknownMethod", [] { auto a = twoFiles(); a[kFirstEntry + 5] = 7; return a; },
       -1, "Message :\nErreur :  Blocs compactés inutilisables avec ce programme d'installation.a.txt.\n", false, true},
      {"StoredDataPastTheEnd", [] { auto a = twoFiles(); put32(a, kFirstEntry + kEntryData, 0x7FFFFF00u); return a; },
       -1, "Message :\nErreur :  Erreur d'écriture sur 'a.txt'.\n", false, true},
      {"StoredLongerThanTheFile", [] { auto a = twoFiles(); put32(a, kFirstEntry + kEntryPacked, 0x00FFFFFFu); return a; },
       -1, "Message :\nErreur :  Erreur d'écriture sur 'a.txt'.\n", false, true},
      {"MoreDataThanAnnounced", [] { auto a = twoFiles(); put32(a, kFirstEntry + kEntryUnpacked, 3); return a; },
       -1, "Message :\nErreur :  Données plus longues que le fichier annoncé pour 'a.txt' : archive endommagée.\n", false, true},
      {"LzwWithoutEndCode", [] { return withPackedData(kMethodLzw, nineBitCodes({65, 66}), 2); },
       1, "Message :\nErreur fatale :  Erreur de lecture en décompression.\n", false, false},
      {"LzwWithoutData", [] { return withPackedData(kMethodLzw, {}, 0); },
       1, "Message :\nErreur fatale :  Erreur de lecture en décompression.\n", false, false},
      // Entry 259 leads to 300 and 300 back to 259: the unwinding stops at the stack's end.
      {"LzwEntriesInACircle", [] {
         std::vector<int> codes = {65, 300, 65};
         while (codes.size() < 2 + (299 - 259)) codes.push_back(65);
         codes.insert(codes.end(), {259, 65, 300, 257});
         return withPackedData(kMethodLzw, nineBitCodes(codes), 100000);
       },
       1, "Message :\nErreur fatale :  Dépassement de pile en décompression.\n", false, false},
      // Two undefined codes in a row still unwind: the stream ends normally, and its file,
      // whose check value differs, is not kept.
      {"LzwUndefinedCodeTwice", [] { return withPackedData(kMethodLzw, nineBitCodes({65, 300, 300, 257}), 6); },
       -1, "\aAttention : Problème de CRC.\n", false, true},
      // A block whose pre-code count (31) is more than its 19 symbols.
      {"LzhCountBeyondTheTable", [] { return withPackedData(kMethodLzh, {0x00, 0x05, 0xF8, 0x00}, 10); },
       1, "Message :\nErreur fatale :  Mauvaise table de codes.\n", false, false},
      // Three pre-code lengths of 1: no code has room for them.
      {"LzhOversubscribedLengths", [] { return withPackedData(kMethodLzh, {0x00, 0x05, 0x19, 0x24, 0x00, 0x00}, 10); },
       1, "Message :\nErreur fatale :  Mauvaise table de codes.\n", false, false},
      // A single-code table naming a symbol past its end.
      {"LzhSingleCodeOutOfRange", [] { return withPackedData(kMethodLzh, {0x00, 0x05, 0x07, 0xFF, 0x00}, 10); },
       1, "Message :\nErreur fatale :  Mauvaise table de codes.\n", false, false},
      {"LzhMoreThanAnnounced", [] {
         return withPackedData(kMethodLzh, packLzh(std::vector<unsigned char>(50000, 'z')), 40000);
       },
       -1, "Message :\nErreur :  Données plus longues que le fichier annoncé pour 'a.txt' : archive endommagée.\n", false, true},
  };
  return table;
}

class DamagedArchive : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedArchive, IsRefusedWithItsMessageAndWritesNothingOutside) {
  testsupport::TemporaryDirectory outer;
  std::filesystem::create_directory("inner");
  std::filesystem::current_path("inner");
  outer.write("inner/kld.tmp", "k");
  outer.write("inner/chemin.tmp", "c");
  writeFile("kaleid.bin", GetParam().archive());
  const UnpackRun run = unpack("kaleid.bin");
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.transcript, GetParam().transcript);
  EXPECT_EQ(outer.exists("inner/b.txt"), GetParam().secondUnpacked);
  if (GetParam().secondUnpacked) {
    EXPECT_EQ(readFile("b.txt"), bytesOf("suivant"));
  }
  // A fatal stop removes the launcher's parameter files; a skipped entry leaves them.
  EXPECT_EQ(outer.exists("inner/kld.tmp"), run.status != 1);
  EXPECT_EQ(outer.exists("inner/chemin.tmp"), run.status != 1);
  // Nothing reached the folder above, and a refused entry left no file of its own.
  for (const auto& entry : std::filesystem::directory_iterator(outer.path()))
    EXPECT_EQ(entry.path().filename(), "inner");
  EXPECT_EQ(outer.exists("inner/a.txt"), GetParam().firstUnpacked);
  // Nor any file under a name of the unpacking's own.
  for (const auto& entry : std::filesystem::directory_iterator(outer.path() + "/inner")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "kaleid.bin" || name == "kld.tmp" || name == "chemin.tmp" ||
                name == "a.txt" || name == "b.txt")
        << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedArchive, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.title); });

TEST(ArchiveOpening, AMissingArchiveIsFatal) {
  testsupport::TemporaryDirectory directory;
  const UnpackRun run = unpack("absent.bin");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.transcript, "Message :\nErreur fatale :  Impossible d'ouvrir absent.bin.\n");
}

// What already has an entry's name is replaced, never written through: a link to a file
// outside, a hard link to one, a FIFO (which would hold the launcher for ever).
TEST(ArchiveOutput, WhatStandsInAnEntrysPlaceIsReplacedNotWrittenThrough) {
  testsupport::TemporaryDirectory outer;
  std::filesystem::create_directory("inner");
  outer.write("cible.txt", "intact");
  outer.write("lien.txt", "intact aussi");
  std::filesystem::create_symlink(outer.path() + "/cible.txt", "inner/a.txt");
  std::filesystem::create_hard_link(outer.path() + "/lien.txt", "inner/b.txt");
  ASSERT_EQ(mkfifo("inner/c.txt", 0644), 0);
  std::filesystem::current_path("inner");
  writeFile("kaleid.bin", packed({{"a.txt", bytesOf("premier")}, {"b.txt", bytesOf("suivant")},
                                  {"c.txt", bytesOf("dernier")}},
                                 kMethodStored));
  const UnpackRun run = unpack("kaleid.bin");
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.transcript, "");
  EXPECT_EQ(outer.read("cible.txt"), "intact");
  EXPECT_EQ(outer.read("lien.txt"), "intact aussi");
  for (const auto& [name, contents] : {std::pair{"a.txt", "premier"}, {"b.txt", "suivant"},
                                       {"c.txt", "dernier"}}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(name))) << name;
    EXPECT_EQ(readFile(name), bytesOf(contents)) << name;
  }
}

// Entries named as the package's own files (whatever their case) are refused: they would
// replace the renderer, truncate the archive being read or a file between the programs.
TEST(ArchiveOutput, EntriesNamedAsThePackagesFilesAreRefused) {
  testsupport::TemporaryDirectory directory;
  writeFile("KALEID.386", bytesOf("le moteur"));
  const std::vector<unsigned char> archive =
      packed({{"kaleid.bin", bytesOf("x")}, {"KALEID.386", bytesOf("y")}, {"Kld.Tmp", bytesOf("z")},
              {"vuelix.cfg", bytesOf("w")}, {"paquet.bin", bytesOf("v")}, {"ok.ovl", bytesOf("bon")}},
             kMethodStored);
  writeFile("paquet.bin", archive);
  const UnpackRun run = unpack("paquet.bin");
  EXPECT_EQ(run.status, -1);
  for (const char* name : {"kaleid.bin", "KALEID.386", "Kld.Tmp", "vuelix.cfg", "paquet.bin"})
    EXPECT_NE(run.transcript.find(std::string("Nom de fichier refusé en archive : '") + name + "'."),
              std::string::npos)
        << name << "\n" << run.transcript;
  EXPECT_EQ(readFile("KALEID.386"), bytesOf("le moteur"));
  EXPECT_EQ(readFile("paquet.bin"), archive);
  EXPECT_FALSE(directory.exists("kaleid.bin"));
  EXPECT_FALSE(directory.exists("vuelix.cfg"));
  EXPECT_EQ(readFile("ok.ovl"), bytesOf("bon"));
}

// Only a regular file is read as the archive: a FIFO of its name is refused at once.
TEST(ArchiveOpening, AnArchiveThatIsNoRegularFileIsFatal) {
  testsupport::TemporaryDirectory directory;
  ASSERT_EQ(mkfifo("kaleid.bin", 0644), 0);
  std::filesystem::create_directory("dossier.bin");
  for (const char* name : {"kaleid.bin", "dossier.bin"}) {
    const UnpackRun run = unpack(name);
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.transcript, std::string("Message :\nErreur fatale :  Impossible d'ouvrir ") + name + ".\n");
  }
}

// An entry declaring more than the disk has left is skipped before anything is written; the
// output of the others never passes what they declare.
TEST(ArchiveOutput, AnEntryLargerThanTheFreeSpaceIsSkipped) {
  testsupport::TemporaryDirectory directory;
  writeFile("kaleid.bin", twoFiles());
  platform::setFreeDiskBytes(7);  // "suivant" fits, "premier" too: both 7 bytes
  const UnpackRun fits = unpack("kaleid.bin");
  EXPECT_EQ(fits.transcript, "");
  platform::setFreeDiskBytes(6);
  std::filesystem::remove("a.txt");
  std::filesystem::remove("b.txt");
  const UnpackRun full = unpack("kaleid.bin");
  platform::setFreeDiskBytes(-1);
  EXPECT_EQ(full.status, -1);
  EXPECT_EQ(full.transcript,
            "Message :\nErreur :  Pas assez de place sur le disque pour 'a.txt'.\n"
            "Message :\nErreur :  Pas assez de place sur le disque pour 'b.txt'.\n");
  EXPECT_FALSE(directory.exists("a.txt"));
  EXPECT_FALSE(directory.exists("b.txt"));
}

TEST(ArchiveMessages, AnUnknownKindIsTheInternalError) {
  testsupport::TemporaryDirectory directory;
  testsupport::useScriptedPlatform();
  EXPECT_EQ(testsupport::runUntilEnd([] { archiveMessage(5, "texte"); }), 1);
  EXPECT_EQ(platform::consoleTranscript(), "Message :\nErreur fatale :  Erreur interne\n");
}

TEST(ArchiveMessages, AWarningGoesOn) {
  testsupport::useScriptedPlatform();
  EXPECT_EQ(testsupport::runUntilEnd([] { archiveMessage(kMessageWarning, "un ", "deux ", "trois"); }), -1);
  EXPECT_EQ(platform::consoleTranscript(), "Message :\nAttention :  un deux trois");
}

}  // namespace

}  // namespace launcher
