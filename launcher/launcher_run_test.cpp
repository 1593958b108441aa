// Whole launcher runs with the scripted platform: the hand-overs to the renderer, the logo
// program and the front end are caught by the platform's test hooks.
#include "launcher/launcher_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "launcher/archive/archive_testing.h"
#include "launcher/logo_picture.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/textscreen.h"
#include "tests/support/start_recorder.h"

namespace launcher {

namespace {

using archivetest::bytesOf;
using archivetest::readFile;
using archivetest::writeFile;

constexpr int kHandedOver = 77;  // the status a caught hand-over ends the run with

struct Start {
  std::string path;
  std::vector<std::string> arguments;
};

// What the hooks record and how they answer. A fresh value lets both hand-overs succeed; a test
// turns one off before it launches.
struct Hooks {
  std::vector<Start> ran;  // programs run and waited for
  bool rendererStarts = true;
  bool frontEndStarts = true;
};

// answerStart and catchRun are free functions with no access to the fixture, so they share their
// state with the tests through this one static object.
Hooks& hooks() {
  static Hooks state;
  return state;
}

// A program started in place of the launcher ends the run, unless the test says it cannot start.
bool answerStart(const testsupport::StartedProgram& program) {
  // The renderer is recognised by its exact path; a start of any other path is answered as the
  // front end's.
  const bool renderer = program.path == "KALEID.386";
  // A real hand-over does not come back to the launcher, so it is imitated by ending the process
  // with 77, distinct from the 0 and 1 that launcher_run.cpp ends with. Returning false lets the
  // launcher go on as after a failed start.
  if (renderer ? hooks().rendererStarts : hooks().frontEndStarts) platform::endProcess(kHandedOver);
  return false;
}

// Records the program and answers 0, so that the launcher goes on as if the program had run and
// ended.
int catchRun(const std::string& path, const std::vector<std::string>& arguments) {
  hooks().ran.push_back({path, arguments});
  return 0;
}

// Gives a test a package directory, a scripted machine and records of the programs started or run.
// launch() takes the launcher to its end, then the test looks at the status, the transcript, the
// files and the video memory. The platform's settings outlive a test, which is why TearDown resets
// them.
class LauncherRunTest : public ::testing::Test {
 protected:
  void SetUp() override { preparePackage(); }

  // A package directory on a machine that passes every check, plain VGA.
  void preparePackage() {
    hooks() = Hooks{};
    // emplace destroys the recorder of an earlier call before it builds the new one, so a test
    // that prepares the package again in a loop begins with no recorded starts.
    starts.emplace(answerStart);
    platform::setRunProgramHook(catchRun);
    platform::setFreeDiskBytes(1LL << 30);
    platform::setDosVersion({6, 22});
    platform::setProcessorSetting({});
    platform::setReportedProcessorMegahertz(0);       // a host that does not tell its clock
    // Used because the reported clock above is 0; it is the source of the 20 in the expected
    // machine files.
    platform::setDecrementLoopMicroseconds(1121675);  // 20 MHz on an 80486
    platform::setMousePresent(true);
    directory.write("KALEID.386", "renderer");
    writeFile("logosvga.pic", makeLogoPicture());
    directory.write("logovga.pic", "logo");
    // One overlay and one ordinary file, so a test can see that both kinds are unpacked.
    writeFile("kaleid.bin", archivetest::packed({{"proc000.ovl", bytesOf("#!/bin/sh\necho frontal\n")},
                                                 {"lisez.txt", bytesOf("texte")}},
                                                kMethodLzh));
    // Gives card code 0 and 256 KB in the machine file. A test that wants another card calls
    // useCard again after this.
    useCard({platform::VideoChip::Vga, 256});
  }

  void TearDown() override {
    starts.reset();
    platform::setRunProgramHook(nullptr);
    platform::setFreeDiskBytes(-1);
    platform::setDosVersion({});
    platform::setDecrementLoopMicroseconds(0);
    platform::setReportedProcessorMegahertz(-1);
    platform::setMousePresent(true);
  }

  // Replaces the whole machine, with its video memory and registers. launch() asks for the pointer
  // at each run, so a test may change cards between two runs.
  void useCard(const platform::VideoCardSetting& setting) {
    machine = platform::createVideoMachine(setting);
    platform::keepVideoInMemory(*machine);
  }

  // Returns the status the run ended with, 77 for a caught hand-over. An empty programPath puts
  // the launcher in the package directory. runLauncher does not return, so runUntilEnd is what
  // brings control back here, and the transcript is fetched only then.
  int launch(const std::vector<std::string>& arguments, std::string programPath = "") {
    testsupport::useScriptedPlatform();
    LauncherRun run;
    run.arguments = arguments;
    run.programPath = programPath.empty() ? directory.path() + "/kaleid" : programPath;
    run.machine = machine.get();
    const int status = testsupport::runUntilEnd([&] { runLauncher(run); });
    transcript = platform::consoleTranscript();
    return status;
  }

  testsupport::TemporaryDirectory directory;
  std::optional<testsupport::StartRecorder> starts;  // programs started in place of the launcher
  platform::VideoMachineHandle machine;
  std::string transcript;
};

TEST_F(LauncherRunTest, AQuestionMarkShowsTheUsageAndChecksNothing) {
  // This version would be refused, so a run that ends without the version message shows that the
  // usage screen comes before the checks.
  platform::setDosVersion({4, 1});
  EXPECT_EQ(launch({"?"}), 0);
  EXPECT_EQ(platform::screenRowText(1), "Les commandes en ligne sont :");
  EXPECT_EQ(platform::cursorRow(), 19);
  EXPECT_EQ(transcript.find("Version de DOS"), std::string::npos);
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("chemin.tmp"));
  EXPECT_FALSE(directory.exists("kaleid.env"));
  EXPECT_TRUE(starts->programs().empty());
}

TEST_F(LauncherRunTest, ArgumentsStartTheRendererAfterMinusZ) {
  EXPECT_EQ(launch({"-i", "320", "200", "-a", "1", "crypta"}), kHandedOver);
  ASSERT_EQ(starts->programs().size(), 1u);
  EXPECT_EQ(starts->programs()[0].path, "KALEID.386");
  EXPECT_EQ(starts->programs()[0].arguments,
            (std::vector<std::string>{"-Z", "-i", "320", "200", "-a", "1", "crypta"}));
  EXPECT_EQ(transcript, "\n·K·A·L·E·I·D·\n    v.2.0\n■ PC·ORBITA ■\n\nCommandes en ligne activées...\n");
  // One value to a line: renderer, processor code, clock in megahertz, card code, video memory in
  // KB. The last line has no newline.
  EXPECT_EQ(directory.read("kld.tmp"), "KALEID.386\n9\n20\n0\n256");
  EXPECT_EQ(directory.read("chemin.tmp"), directory.path());
  // Four folders under the launcher's directory, each ended by a newline, unlike the single path
  // in "chemin.tmp".
  EXPECT_EQ(directory.read("kaleid.env"), directory.path() + "/SCENES\n" + directory.path() + "/TEXTURES\n" +
                                              directory.path() + "/OBJETS\n" + directory.path() + "/IMAGES\n");
}

TEST_F(LauncherRunTest, TheClockInTheMachineFileIsTheOneTheHostReports) {
  // A reported clock takes precedence over the loop time set in preparePackage, which would give
  // 20. Only the whole part, 2445, reaches the file.
  platform::setReportedProcessorMegahertz(2445.414);
  EXPECT_EQ(launch({"scene"}), kHandedOver);
  EXPECT_EQ(directory.read("kld.tmp"), "KALEID.386\n9\n2445\n0\n256");
}

TEST_F(LauncherRunTest, ArgumentsAreNeverInterpretedAndOnlyTenReachTheRenderer) {
  // Characters a shell would act on, and a space inside an argument: each must arrive as one
  // unchanged string. Of the twelve given, the last two, "11" and "12", lie beyond the limit.
  const std::vector<std::string> arguments = {"a;b", "$(x)", "c d", "'", "*", "5", "6", "7", "8", "9", "11", "12"};
  EXPECT_EQ(launch(arguments), kHandedOver);
  ASSERT_EQ(starts->programs().size(), 1u);
  std::vector<std::string> expected = {"-Z"};
  // The limit is written out as 10 rather than taken from kMostRendererArguments, so a change of
  // the constant shows up here.
  expected.insert(expected.end(), arguments.begin(), arguments.begin() + 10);
  EXPECT_EQ(starts->programs()[0].arguments, expected);
}

// The usage screen needs "?" to be the sole argument; with a second one it is passed on like any
// other.
TEST_F(LauncherRunTest, TwoArgumentsWithAQuestionMarkAreForTheRenderer) {
  EXPECT_EQ(launch({"?", "scene"}), kHandedOver);
  ASSERT_EQ(starts->programs().size(), 1u);
  EXPECT_EQ(starts->programs()[0].arguments, (std::vector<std::string>{"-Z", "?", "scene"}));
}

// The two leftovers are treated differently: the elapsed-time file belongs to an earlier run and
// is deleted, while the environment file may hold the user's own folders and must not be
// overwritten.
TEST_F(LauncherRunTest, StaleFilesGoAndAnExistingEnvironmentFileStays) {
  directory.write("temps.tmp", " 1  2 3.00");
  directory.write("kaleid.env", "mes scenes\n");
  EXPECT_EQ(launch({"scene"}), kHandedOver);
  EXPECT_FALSE(directory.exists("temps.tmp"));
  EXPECT_EQ(directory.read("kaleid.env"), "mes scenes\n");
}

// One way to be refused: setUp spoils the prepared machine or package, and message is the entire
// transcript expected, not a part of it.
struct RefusalCase {
  const char* title;
  void (*setUp)(const testsupport::TemporaryDirectory& directory);
  const char* message;
};

// Each case spoils a single condition, so the message can only come from the check concerned. The
// disk case is one byte under the limit of 2048000. The file cases remove by bare name, which
// relies on the package directory being the current one.
const RefusalCase kRefusals[] = {
    {"FullDisk", [](const testsupport::TemporaryDirectory&) { platform::setFreeDiskBytes(2047999); },
     "\nAu lancement de KALEID, il doit y avoir au moins 2 Mo de libre sur disque...\n\a"},
    {"OldDos", [](const testsupport::TemporaryDirectory&) { platform::setDosVersion({4, 1}); },
     "\nS T O P !\nVersion de DOS (4.1) trop ancienne.\nNécessite une version 5.0 ou ultérieure...\n\a"},
    {"Eighty286",
     [](const testsupport::TemporaryDirectory&) {
       platform::setProcessorSetting({platform::ProcessorClass::I80286, platform::Coprocessor::None});
     },
     "\nS T O P !\nCPU insuffisante pour KALEID.\nNécessite au minimum un processeur Intel 80386.\n\a"},
    {"NoVgaLogoEvenOnSvga", [](const testsupport::TemporaryDirectory&) { std::filesystem::remove("logovga.pic"); },
     "\nS T O P !\nProgramme incomplet.\nFichier LOGOVGA.PIC introuvable.\nExécution impossible...\n\a"},
    {"NoArchive", [](const testsupport::TemporaryDirectory&) { std::filesystem::remove("kaleid.bin"); },
     "\nS T O P !\nProgramme incomplet.\nFichier KALEID.BIN introuvable.\nExécution impossible...\n\a"},
};

TEST_F(LauncherRunTest, EachRefusalPrintsItsMessageEndsWithZeroAndWritesNothing) {
  for (const RefusalCase& refusal : kRefusals) {
    // Undoes what the previous case spoiled, putting back settings and deleted files; without it
    // the full disk of the first case would refuse all the later ones.
    preparePackage();
    // Has to follow preparePackage, which selects plain VGA. With an SVGA card "logovga.pic" would
    // not be run, yet its absence is still a refusal.
    useCard({platform::VideoChip::VesaBios, 1024});
    refusal.setUp(directory);
    EXPECT_EQ(launch({"scene"}), 0) << refusal.title;
    EXPECT_EQ(transcript, refusal.message) << refusal.title;
    EXPECT_TRUE(starts->programs().empty()) << refusal.title;
    EXPECT_FALSE(directory.exists("kld.tmp")) << refusal.title;
    EXPECT_FALSE(directory.exists("kaleid.env")) << refusal.title;
  }
}

// The mouse is looked for after the parameter files are written, so their absence here shows that
// they were removed again. No logo was shown through the hook and nothing was unpacked.
TEST_F(LauncherRunTest, WithoutAMouseTheFrontEndIsRefused) {
  platform::setMousePresent(false);
  EXPECT_EQ(launch({}), 0);
  EXPECT_EQ(transcript, "Pas de souris détectée...");
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("chemin.tmp"));
  EXPECT_FALSE(directory.exists("proc000.ovl"));
  EXPECT_TRUE(starts->programs().empty());
  EXPECT_TRUE(hooks().ran.empty());
}

TEST_F(LauncherRunTest, OnPlainVgaTheLogoProgramRunsThenTheFrontEndIsUnpackedAndStarted) {
  // Neither overlay is in the test's archive, so unpacking cannot replace them: if they are gone,
  // removeOverlays deleted them.
  directory.write("proc005.ovl", "vieux");
  directory.write("proc011.ovl", "vieux");
  EXPECT_EQ(launch({}), kHandedOver);
  ASSERT_EQ(hooks().ran.size(), 1u);
  EXPECT_EQ(hooks().ran[0].path, "logovga.pic");
  EXPECT_TRUE(hooks().ran[0].arguments.empty());
  EXPECT_FALSE(directory.exists("proc005.ovl"));
  EXPECT_FALSE(directory.exists("proc011.ovl"));
  EXPECT_EQ(readFile("proc000.ovl"), bytesOf("#!/bin/sh\necho frontal\n"));
  EXPECT_EQ(readFile("lisez.txt"), bytesOf("texte"));
  ASSERT_EQ(starts->programs().size(), 1u);
  EXPECT_EQ(starts->programs()[0].path, directory.path() + "/proc000.ovl");
  EXPECT_TRUE(starts->programs()[0].arguments.empty());
  // The unpacked overlay must have been made executable before the start, or the system could not
  // run it.
  const auto permissions = std::filesystem::status("proc000.ovl").permissions();
  EXPECT_NE(permissions & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
  // The front end reads them.
  EXPECT_TRUE(directory.exists("kld.tmp"));
  EXPECT_TRUE(directory.exists("chemin.tmp"));
}

// A card and the code expected for it on the fourth line of the machine file.
struct SvgaCase {
  platform::VideoCardSetting setting;
  int code;
};

TEST_F(LauncherRunTest, OnAnSvgaCardTheLogoFillsTheScreenThroughTheBanks) {
  using platform::VideoChip;
  // The picture's 640 x 480 = 307200 bytes fill four banks of 65536 and part of a fifth, so each
  // card has to switch banks four times after the first.
  const SvgaCase cases[] = {
      {{VideoChip::VesaBios, 1024}, 17},   {{VideoChip::TsengEt4000, 1024}, 12},
      {{VideoChip::Compaq, 512}, 16},      {{VideoChip::TridentSecondKind, 1024}, 11},
      {{VideoChip::Video7, 512}, 14},      {{VideoChip::Oak, 512}, 6},  
      {{VideoChip::Paradise, 512}, 9},     {{VideoChip::CirrusLogic, 1024}, 15},
      // Five banks: the fifth must not land on the first (rows 410 to 479 over 0 to 69).
      {{VideoChip::Everex, 1024}, 5},
  };
  const std::vector<unsigned char> picture = makeLogoPicture();
  for (const SvgaCase& test : cases) {
    // Each card starts from an empty record, so an earlier hand-over or logo run cannot be
    // mistaken for this one's.
    preparePackage();
    useCard(test.setting);
    const std::string chip = platform::videoChipSettingName(test.setting.chip);
    EXPECT_EQ(launch({}), kHandedOver) << chip;
    const std::string machineFile = directory.read("kld.tmp");
    EXPECT_EQ(machineFile.substr(0, 16), "KALEID.386\n9\n20\n") << chip;
    // The first three lines take 11 + 2 + 3 = 16 characters, so the card code begins at offset 16;
    // atoi stops at the newline before the memory size.
    EXPECT_EQ(std::atoi(machineFile.c_str() + 16), test.code) << chip << ": " << machineFile;
    // On these cards the launcher draws the logo itself and does not run the VGA logo program.
    EXPECT_TRUE(hooks().ran.empty()) << chip;
    const platform::VideoModeState mode = platform::videoModeState(*machine);
    EXPECT_EQ(mode.width, 640) << chip;
    EXPECT_EQ(mode.height, 480) << chip;
    EXPECT_EQ(mode.bitsPerPixel, 8) << chip;
    EXPECT_TRUE(platform::screenEnabled(*machine)) << chip;
    // Entry n of the palette lies at bytes 3n to 3n + 2 of the picture file, for example 231 to
    // 233 for entry 77.
    for (int index : {1, 77, 255}) {
      const platform::DacColour colour = platform::dacEntry(*machine, index);
      EXPECT_EQ(colour.red, picture[index * 3]) << chip << " " << index;
      EXPECT_EQ(colour.green, picture[index * 3 + 1]) << chip << " " << index;
      EXPECT_EQ(colour.blue, picture[index * 3 + 2]) << chip << " " << index;
    }
    // Rows 102 and 204 cross a bank boundary of a 640-byte line; 479 is the last.
    int mismatches = 0;
    // The first bank ends at 65536 = 102 x 640 + 256, inside row 102, and the fourth at 262144 =
    // 409 x 640 + 384, inside row 409. Rows 0 to 15 are left out because the waiting line is
    // printed over them. Differences are counted, so a wrong bank gives one failure instead of
    // thousands.
    for (int y : {16, 20, 69, 101, 102, 103, 204, 240, 409, 410, 479})
      for (int x = 0; x < kLogoWidth; ++x)
        if (platform::readPixel(*machine, x, y) != picture[kLogoPaletteBytes + y * kLogoWidth + x]) ++mismatches;
    EXPECT_EQ(mismatches, 0) << chip;
    // The waiting line went through the BIOS teletype from the top left: 46 characters in
    // colour 15 over the black top of the picture.
    EXPECT_EQ(platform::textCursorRow(*machine), 0) << chip;
    EXPECT_EQ(platform::textCursorColumn(*machine), 46) << chip;
    // The picture does not use colour 15, so every such pixel in these 16 rows comes from the
    // text. More than 368 of them means over 8 lit pixels per character on average, enough to rule
    // out a blank line.
    int textPixels = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 46 * 8; ++x) textPixels += platform::readPixel(*machine, x, y) == 15;
    EXPECT_GT(textPixels, 46 * 8) << chip;
  }
}

// The exact size depends on the card's list of modes, so the test asks only for a whole number of
// megabytes, at least one.
TEST_F(LauncherRunTest, AVesaCardReportsTheMemoryOfItsLargestMode) {
  useCard({platform::VideoChip::VesaBios, 2048});
  EXPECT_EQ(launch({"scene"}), kHandedOver);
  const std::string machineFile = directory.read("kld.tmp");
  // The memory size is whatever follows the last newline, since the file does not end with one.
  const int memory = std::atoi(machineFile.substr(machineFile.rfind('\n') + 1).c_str());
  EXPECT_EQ(machineFile.substr(0, 19), "KALEID.386\n9\n20\n17\n");
  EXPECT_GE(memory, 1024) << machineFile;
  EXPECT_EQ(memory % 1024, 0) << machineFile;
}

TEST_F(LauncherRunTest, ARendererThatCannotStartLeadsToTheFrontEnd) {
  // The refused start is still recorded, hence two programs below: the renderer's attempt, then
  // the front end, whose hand-over gives the 77.
  hooks().rendererStarts = false;
  EXPECT_EQ(launch({"scene"}), kHandedOver);
  ASSERT_EQ(starts->programs().size(), 2u);
  EXPECT_EQ(starts->programs()[0].path, "KALEID.386");
  EXPECT_EQ(starts->programs()[1].path, directory.path() + "/proc000.ovl");
}

// Started from another folder, the launcher unpacks the overlays here and starts them here.
TEST_F(LauncherRunTest, TheFrontEndStartsWhereItWasUnpacked) {
  // Only programPath differs from the other runs; the current directory is still the package's,
  // and the overlay's path must follow that.
  EXPECT_EQ(launch({}, "/usr/local/games/kaleid/kaleid"), kHandedOver);
  ASSERT_FALSE(starts->programs().empty());
  EXPECT_EQ(starts->programs().back().path, directory.path() + "/proc000.ovl");
  EXPECT_TRUE(directory.exists("proc000.ovl"));
}

TEST_F(LauncherRunTest, AFrontEndThatCannotStartIsReported) {
  // The run then reaches the code after the start: status 1, a message with the full path, and no
  // parameter files left, as no program will read them.
  hooks().frontEndStarts = false;
  EXPECT_EQ(launch({}), 1);
  EXPECT_NE(transcript.find("Impossible de lancer " + directory.path() + "/proc000.ovl."), std::string::npos)
      << transcript;
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("chemin.tmp"));
}

TEST_F(LauncherRunTest, ADamagedArchiveStopsWithStatusOne) {
  std::vector<unsigned char> archive = readFile("kaleid.bin");
  // Inverts the first byte of the first entry, so the archive fails on its header, before any
  // check value matters. The message differs from the one for a failed CRC.
  archive[archivetest::kFirstEntry] ^= 0xFF;
  writeFile("kaleid.bin", archive);
  EXPECT_EQ(launch({}), 1);
  EXPECT_NE(transcript.find("Erreur fatale :  Mauvaise entête en archive."), std::string::npos) << transcript;
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_TRUE(starts->programs().empty());
}

// The Speedstar 24X, told apart from the Paradise it resembles, has no code of its own: it
// gets the plain VGA logo program instead of a logo drawn through another chip's banks.
TEST_F(LauncherRunTest, ASpeedstarIsCodedAsPlainVga) {
  useCard({platform::VideoChip::Speedstar24X, 1024});
  EXPECT_EQ(launch({}), kHandedOver);
  // The comparison stops after the card code, 0, and leaves the memory size open.
  EXPECT_EQ(directory.read("kld.tmp").substr(0, 18), "KALEID.386\n9\n20\n0\n");
  ASSERT_EQ(hooks().ran.size(), 1u);
  EXPECT_EQ(hooks().ran[0].path, "logovga.pic");
}

TEST_F(LauncherRunTest, AFrontEndWhoseOverlayFailedItsCheckIsNotStarted) {
  std::vector<unsigned char> archive = readFile("kaleid.bin");
  // One bit of the stored check value is changed and the packed data stays intact, so the entry
  // unpacks but its CRC no longer agrees. The overlay must then not be kept, and the launcher must
  // stop rather than start without it.
  archive[archivetest::kFirstEntry + archivetest::kEntryCrc] ^= 0x01;  // proc000.ovl
  writeFile("kaleid.bin", archive);
  EXPECT_EQ(launch({}), 1);
  EXPECT_NE(transcript.find("Attention : Problème de CRC."), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("S T O P !\nFichiers du frontal endommagés dans kaleid.bin (problème de "
                            "CRC).\nLe frontal interactif n'est pas lancé."),
            std::string::npos)
      << transcript;
  EXPECT_TRUE(starts->programs().empty());
  EXPECT_FALSE(directory.exists("proc000.ovl"));
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("chemin.tmp"));
}

}  // namespace

}  // namespace launcher
