// Our packer's archives unpacked by our reader, every file byte for byte, in every method.
#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/archive/archive_crc.h"
#include "launcher/archive/archive_testing.h"

namespace launcher {

namespace {

using namespace archivetest;

// 0xBB3D is the published check value of CRC-16/ARC for these nine digits, so the test ties the
// function to that standard and not merely to itself.
TEST(ArchiveCrc, MatchesTheStandardCheckValue) {
  const std::string text = "123456789";
  EXPECT_EQ(updateArchiveCrc(0, reinterpret_cast<const unsigned char*>(text.data()), text.size()), 0xBB3D);
  // Computed in two pieces it is the same.
  const std::uint16_t half = updateArchiveCrc(0, reinterpret_cast<const unsigned char*>(text.data()), 4);
  // The first four bytes' result is the start value for the other five. emitUnpacked relies on
  // this when it carries the check value from piece to piece.
  EXPECT_EQ(updateArchiveCrc(half, reinterpret_cast<const unsigned char*>(text.data()) + 4, 5), 0xBB3D);
}

// The sizes aim at the edges of the methods: no bytes at all, a single byte, text with many
// repeats, and 70000 bytes of noise, which a stored entry copies as eight full pieces of 8192
// bytes and one of 4464.
std::vector<ArchiveFile> sampleFiles() {
  std::string prose;
  for (int line = 0; line < 400; ++line)
    prose += "Ligne " + std::to_string(line) + " : le rendu avance, sphère après sphère.\n";
  std::vector<unsigned char> runs;
  // The remainder is taken before the 1 is added, so lengths stay within 1 to 300: run 42 has 295
  // bytes and run 43 has 2. As 7 and 300 share no factor, each length occurs exactly once. The
  // byte value wraps to 0 at run 256, but neighbouring runs still differ.
  for (int run = 0; run < 300; ++run) runs.insert(runs.end(), 1 + run * 7 % 300, static_cast<unsigned char>(run));
  return {
      {"vide.txt", {}},
      {"un.txt", bytesOf("x")},
      {"prose.txt", bytesOf(prose)},
      {"bruit.bin", noise(70000, 7)},
      {"runs.bin", runs},
      // Long enough for strings of thousands of bytes, dictionary clears and several blocks.
      {"zeros.bin", std::vector<unsigned char>(3 << 20, 0)},
      {"proc000.ovl", bytesOf("#!/bin/sh\necho bonjour\n")},
  };
}

// gtest builds the fixture anew for each test and method, so no unpacked file is carried from one
// case to the next.
class RoundTrip : public ::testing::TestWithParam<PackingMethod> {
 protected:
  testsupport::TemporaryDirectory directory;
};

TEST_P(RoundTrip, EveryFileComesBackByteForByte) {
  const std::vector<ArchiveFile> files = sampleFiles();
  writeFile("kaleid.bin", packed(files, GetParam()));
  const UnpackRun run = unpack("kaleid.bin");
  // A status of -1 means that unpackArchive returned and did not end the process. This one is an
  // ASSERT because comparing files after an aborted run would only add noise.
  ASSERT_EQ(run.status, -1) << run.transcript;
  EXPECT_EQ(run.result, 0) << run.transcript;
  EXPECT_EQ(run.transcript, "");
  for (const ArchiveFile& file : files) {
    ASSERT_TRUE(directory.exists(file.name)) << file.name;
    EXPECT_TRUE(readFile(file.name) == file.contents) << file.name;
  }
}

TEST_P(RoundTrip, ExistingFilesAreReplaced) {
  // The old file is far longer than the four bytes that replace it, so any tail left over from it
  // would show in the comparison.
  writeFile("prose.txt", bytesOf(std::string(5000, 'o')));
  writeFile("kaleid.bin", packed({{"prose.txt", bytesOf("neuf")}}, GetParam()));
  EXPECT_EQ(unpack("kaleid.bin").result, 0);
  EXPECT_EQ(readFile("prose.txt"), bytesOf("neuf"));
}

INSTANTIATE_TEST_SUITE_P(Methods, RoundTrip, ::testing::Values(kMethodStored, kMethodLzw, kMethodLzh),
                         [](const ::testing::TestParamInfo<PackingMethod>& info) {
                           // gtest needs a distinct alphanumeric name for each parameter; this one
                           // becomes the last part of the test name, after the slash.
                           return std::string(info.param == kMethodStored ? "Stored"
                                              : info.param == kMethodLzw  ? "Lzw"
                                                                          : "Lzh");
                         });

TEST(ArchivePacking, RepetitiveFilesShrink) {
  const std::vector<unsigned char> zeros(100000, 0);
  // The bounds are 5000 bytes for LZW and 1000 for LZH, loose enough to allow for changes in how
  // the packers cut their strings or blocks.
  EXPECT_LT(packLzw(zeros).size(), zeros.size() / 20);
  EXPECT_LT(packLzh(zeros).size(), zeros.size() / 100);
}

TEST(ArchivePacking, NamesThatAreNoPlainEntryNameAreRefused) {
  std::vector<unsigned char> archive;
  // The 17-character name fails the length check, while the empty one passes it and is left to
  // isSafeEntryName, as are the path-like ones.
  for (const char* name : {"", "trop_long_nom.txt", "../x", "a/b", "/abs", ".."})
    EXPECT_FALSE(packArchive({{name, bytesOf("x")}}, kMethodStored, archive)) << name;
  EXPECT_TRUE(packArchive({{"kaleid.txt", bytesOf("x")}}, kMethodStored, archive));
}

TEST(ArchiveName, WithoutADotTheSmExtensionIsAdded) {
  testsupport::TemporaryDirectory directory;
  // Only "kaleid.sm" exists, so the run can succeed only if the extension was added to the bare
  // name.
  writeFile("kaleid.sm", packed({{"a.txt", bytesOf("du texte")}}, kMethodLzh));
  const UnpackRun run = unpack("kaleid");
  EXPECT_EQ(run.status, -1) << run.transcript;
  EXPECT_EQ(readFile("a.txt"), bytesOf("du texte"));
}

TEST(ArchiveVersion, AnEntryOfALaterPackerIsSkippedAndTheNextOnesUnpacked) {
  testsupport::TemporaryDirectory directory;
  std::vector<unsigned char> archive =
      packed({{"neuf.txt", bytesOf("2.2")}, {"suite.txt", bytesOf("suite")}}, kMethodStored);
  // Stored entries are written as needing version 1.0. Overwriting the two bytes in place asks for
  // 2.2, just above the 2.1 that is still accepted, and leaves the link to the next entry intact.
  archive[kFirstEntry + kEntryMajor] = 2;
  archive[kFirstEntry + kEntryMinor] = 2;
  writeFile("kaleid.bin", archive);
  const UnpackRun run = unpack("kaleid.bin");
  EXPECT_EQ(run.status, -1);
  // The entry name follows the message's full stop without a space, because the two literals are
  // joined as they stand.
  EXPECT_EQ(run.transcript,
            "Message :\nErreur :  Blocs compactés inutilisables avec ce programme d'installation."
            "neuf.txt.\n");
  EXPECT_FALSE(directory.exists("neuf.txt"));
  EXPECT_EQ(readFile("suite.txt"), bytesOf("suite"));
}

TEST(ArchiveVersion, Version21IsAccepted) {
  testsupport::TemporaryDirectory directory;
  // LZH is chosen because packArchive marks only that method as 2.1; the two checks below confirm
  // this before the reader is tried.
  std::vector<unsigned char> archive = packed({{"a.txt", bytesOf("2.1")}}, kMethodLzh);
  EXPECT_EQ(archive[kFirstEntry + kEntryMajor], 2);
  EXPECT_EQ(archive[kFirstEntry + kEntryMinor], 1);
  writeFile("kaleid.bin", archive);
  EXPECT_EQ(unpack("kaleid.bin").transcript, "");
  EXPECT_EQ(readFile("a.txt"), bytesOf("2.1"));
}

// A file whose check value differs is damaged: it is warned of, reported, and not kept (an
// older file of that name is left as it was).
TEST(ArchiveCrcCheck, AMismatchWarnsDeletesTheFileAndIsReported) {
  testsupport::TemporaryDirectory directory;
  std::vector<unsigned char> archive = packed({{"a.txt", bytesOf("abc")}, {"b.txt", bytesOf("def")}}, kMethodLzw);
  // Only the recorded check value is altered, by one bit. The packed data still unpacks without
  // error, so the comparison at the end is what must notice.
  archive[kFirstEntry + kEntryCrc] ^= 0x01;
  writeFile("kaleid.bin", archive);
  const UnpackRun run = unpack("kaleid.bin");
  EXPECT_EQ(run.status, -1);
  // The 1 outlasts the good entry that follows, so one mismatch anywhere marks the whole run.
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.transcript, "\aAttention : Problème de CRC.\n");
  EXPECT_FALSE(directory.exists("a.txt"));
  EXPECT_EQ(readFile("b.txt"), bytesOf("def"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory.path())) ++files;
  EXPECT_EQ(files, 2);  // the archive and b.txt: no file under a name of the unpacking's own
}

}  // namespace

}  // namespace launcher
