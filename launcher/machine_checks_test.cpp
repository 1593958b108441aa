/*
 * Tests each machine check alone, then the order in which they run together. The fixture holds the
 * refusal text, and the tests describe the machine through the platform's setters before they call
 * a check. Those settings are shared by the whole process, so they are reset after each test. The
 * file checks look in the current directory, which is why those tests first make a temporary one.
 */
#include "launcher/machine_checks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/machine.h"
#include "tests/support/testing.h"

namespace launcher {

namespace {

class MachineChecks : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::setDosVersion({});
    platform::setFreeDiskBytes(-1);
    platform::setProcessorSetting({});
  }
  std::string refusal;
};

TEST_F(MachineChecks, TheDiskNeedsTwoMillionFortyEightThousandBytes) {
  // The limit itself passes and one byte less does not. Cut to 32 bits, the third value,
  // 4294968296, would be 1000 and refused.
  platform::setFreeDiskBytes(2047999);
  EXPECT_FALSE(checkFreeDiskSpace(refusal));
  EXPECT_EQ(refusal, "\nAu lancement de KALEID, il doit y avoir au moins 2 Mo de libre sur disque...\n\a");
  platform::setFreeDiskBytes(2048000);
  EXPECT_TRUE(checkFreeDiskSpace(refusal));
  // More than 32 bits can count is plenty, not a wrapped small number.
  platform::setFreeDiskBytes(0x100000000LL + 1000);
  EXPECT_TRUE(checkFreeDiskSpace(refusal));
}

TEST_F(MachineChecks, DosFromVersionFiveOrThreeThirtyOne) {
  struct Case {
    int major, minor;
    bool passes;
  };
  // The versions on both sides of each border: 3.30 and 3.31, 4.1 and 5.0.
  for (const Case& test : {Case{4, 1, false}, Case{3, 30, false}, Case{2, 11, false}, Case{3, 31, true},
                           Case{5, 0, true}, Case{6, 22, true}, Case{7, 10, true}}) {
    platform::setDosVersion({test.major, test.minor});
    // A passing check does not empty the string, so the text of the previous refusal would
    // otherwise spoil the comparison below.
    refusal.clear();
    EXPECT_EQ(checkDosVersion(refusal), test.passes) << test.major << "." << test.minor;
    EXPECT_EQ(refusal.empty(), test.passes);
  }
  platform::setDosVersion({4, 1});
  checkDosVersion(refusal);
  EXPECT_EQ(refusal, "\nS T O P !\nVersion de DOS (4.1) trop ancienne.\nNécessite une version 5.0 ou ultérieure...\n\a");
}

TEST_F(MachineChecks, AnEighty386IsTheLeast) {
  // The coprocessor makes no difference: a 286 with one is refused and a 386 without one passes.
  platform::setProcessorSetting({platform::ProcessorClass::I80286, platform::Coprocessor::I80287});
  EXPECT_FALSE(checkProcessor(refusal));
  EXPECT_EQ(refusal, "\nS T O P !\nCPU insuffisante pour KALEID.\nNécessite au minimum un processeur Intel 80386.\n\a");
  platform::setProcessorSetting({platform::ProcessorClass::I80386, platform::Coprocessor::None});
  EXPECT_TRUE(checkProcessor(refusal));
}

TEST_F(MachineChecks, TheFirstMissingPackageFileIsNamedInCapitals) {
  testsupport::TemporaryDirectory directory;
  EXPECT_FALSE(checkPackageFiles(refusal));
  EXPECT_EQ(refusal, "\nS T O P !\nProgramme incomplet.\nFichier KALEID.386 introuvable.\nExécution impossible...\n\a");
  // Empty files are enough, since the check opens them and does not read them. Three of the four
  // now exist, so the name reported moves from the first to the one still absent.
  directory.write("KALEID.386", "");
  directory.write("logosvga.pic", "");
  directory.write("kaleid.bin", "");
  EXPECT_FALSE(checkPackageFiles(refusal));
  EXPECT_NE(refusal.find("Fichier LOGOVGA.PIC introuvable."), std::string::npos) << refusal;
  directory.write("logovga.pic", "");
  EXPECT_TRUE(checkPackageFiles(refusal));
}

// A FIFO in the place of a package file is no file of the package: refused at once, without
// waiting on it.
TEST_F(MachineChecks, APackageFileThatIsAFifoCountsAsMissing) {
  testsupport::TemporaryDirectory directory;
  for (const char* name : {"KALEID.386", "logosvga.pic", "kaleid.bin"}) directory.write(name, "");
  // Opening a FIFO to read normally waits for a writer, and there is none here, so a plain open
  // would hang the test.
  ASSERT_EQ(mkfifo("logovga.pic", 0644), 0);
  EXPECT_FALSE(checkPackageFiles(refusal));
  EXPECT_NE(refusal.find("Fichier LOGOVGA.PIC introuvable."), std::string::npos) << refusal;
}

TEST_F(MachineChecks, TheChecksRunInOrder) {
  testsupport::TemporaryDirectory directory;
  // Disk, DOS version and files are all wrong at once. Each is then put right in turn, and the
  // message must move on to the next check in the table.
  platform::setFreeDiskBytes(10);
  platform::setDosVersion({3, 0});
  EXPECT_FALSE(passMachineChecks(refusal));
  EXPECT_NE(refusal.find("2 Mo"), std::string::npos);
  platform::setFreeDiskBytes(1 << 30);
  EXPECT_FALSE(passMachineChecks(refusal));
  EXPECT_NE(refusal.find("Version de DOS (3.0)"), std::string::npos);
  platform::setDosVersion({6, 22});
  EXPECT_FALSE(passMachineChecks(refusal));
  EXPECT_NE(refusal.find("KALEID.386"), std::string::npos);
}

}  // namespace

}  // namespace launcher
