// Runs the real launcher from a copy of the package directory, as a user would with
// `./kaleid ... 2>&1 | cat`: it checks the machine, writes its files and hands over to the real
// renderer or to the front end it unpacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/testing.h"

namespace {

namespace fs = std::filesystem;

using testsupport::contains;
using testsupport::RunResult;

RunResult runShell(const std::string& command) {
  return testsupport::runShellCommand(command + " 2>&1 </dev/null");
}

// The package's programs and files, a scene of the gallery, and empty SCENES and IMAGES.
class LauncherEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dist = KALEID_DIST_DIR;
    for (const char* name : {"kaleid", "KALEID.386", "logosvga.pic", "logovga.pic", "kaleid.bin"})
      fs::copy_file(dist / name, name);
    fs::create_directory("SCENES");
    fs::create_directory("IMAGES");
    fs::copy_file(dist / "SCENES" / "premiere.art", "SCENES/premiere.art");
  }

  RunResult launch(const std::string& arguments, const std::string& settings = "KALEID_VIDEO_CARD=vesa") {
    return runShell("env -u KALEID -u KALEID_DOS_VERSION -u KALEID_PROCESSOR -u KALEID_MOUSE " + settings +
                    " ./kaleid " + arguments);
  }

  testsupport::TemporaryDirectory directory;
};

TEST_F(LauncherEndToEnd, ArgumentsRenderASceneThroughTheRealRenderer) {
  const RunResult run = launch("-i 32 24 -v -f 7 premiere");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(contains(run.output, "Commandes en ligne activées...")) << run.output;
  ASSERT_TRUE(directory.exists("IMAGES/premiere.tif")) << run.output;
  // The renderer knew it came from the launcher (-Z): it removed the launcher's files.
  for (const char* name : {"kld.tmp", "chemin.tmp", "temps.tmp"}) EXPECT_FALSE(directory.exists(name)) << name;
  const std::string here = fs::canonical(directory.path()).string();
  EXPECT_EQ(directory.read("kaleid.env"),
            here + "/SCENES\n" + here + "/TEXTURES\n" + here + "/OBJETS\n" + here + "/IMAGES\n");
  if (std::system("identify -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick missing";
  const RunResult size = runShell("identify -format '[%w %h]' IMAGES/premiere.tif");
  EXPECT_TRUE(contains(size.output, "[32 24]")) << size.output;
}

TEST_F(LauncherEndToEnd, ProgramFilesRunWithoutTheirExecuteBitAsOnDos) {
  fs::permissions("KALEID.386", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::remove);
  const RunResult run = launch("-i 16 12 -v premiere");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(directory.exists("IMAGES/premiere.kld")) << run.output;
}

TEST_F(LauncherEndToEnd, WithoutArgumentsTheFrontEndIsUnpackedAndStarted) {
  const RunResult run = launch("", "KALEID_VIDEO_CARD=vga");
  EXPECT_EQ(run.status, 0) << run.output;
  // The text logo of plain VGA cards ran first, then the front end's overlay.
  EXPECT_TRUE(contains(run.output, "K  ·  A  ·  L  ·  E  ·  I  ·  D")) << run.output;
  // Without a terminal nobody can type: the front end says how to go on.
  EXPECT_TRUE(contains(run.output, "Le frontal interactif demande un terminal")) << run.output;
  EXPECT_TRUE(contains(run.output, "MHz · VGA standard · 256 Ko")) << run.output;
  for (int overlay = 0; overlay < 12; ++overlay) {
    char name[16];
    std::snprintf(name, sizeof name, "proc%03d.ovl", overlay);
    EXPECT_TRUE(directory.exists(name)) << name;
  }
  // The front end removed the launcher's files, as the launcher's mode expects.
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("chemin.tmp"));
}

TEST_F(LauncherEndToEnd, OnAVesaCardTheLogoLineIsShownBeforeTheFrontEnd) {
  const RunResult run = launch("");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(contains(run.output, "version spéciale PC·ORBITA ■ Un instant svp...")) << run.output;
  EXPECT_TRUE(contains(run.output, "MHz · VESA · ")) << run.output;
}

TEST_F(LauncherEndToEnd, AQuestionMarkPrintsTheUsageAndWritesNothing) {
  const RunResult run = launch("'?'");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(contains(run.output, "Les commandes en ligne sont :\n")) << run.output;
  EXPECT_TRUE(contains(run.output, " KALEID -f 8 billard\n")) << run.output;
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("kaleid.env"));
}

TEST_F(LauncherEndToEnd, TheMachineSettingsComeFromTheEnvironment) {
  const RunResult oldDos = launch("premiere", "KALEID_DOS_VERSION=4.01");
  EXPECT_EQ(oldDos.status, 0);
  EXPECT_TRUE(contains(oldDos.output, "S T O P !\nVersion de DOS (4.1) trop ancienne.")) << oldDos.output;
  const RunResult eighty286 = launch("premiere", "KALEID_PROCESSOR=4");
  EXPECT_TRUE(contains(eighty286.output, "CPU insuffisante pour KALEID.")) << eighty286.output;
  const RunResult noMouse = launch("", "KALEID_MOUSE=0");
  EXPECT_EQ(noMouse.status, 0);
  EXPECT_TRUE(contains(noMouse.output, "Pas de souris détectée...")) << noMouse.output;
  EXPECT_FALSE(directory.exists("kld.tmp"));
  EXPECT_FALSE(directory.exists("proc000.ovl"));
}

TEST_F(LauncherEndToEnd, AnIncompletePackageIsRefused) {
  fs::remove("logovga.pic");
  const RunResult run = launch("premiere");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(contains(run.output, "Programme incomplet.\nFichier LOGOVGA.PIC introuvable.")) << run.output;
  EXPECT_FALSE(directory.exists("kld.tmp"));
}

// The usage screen's three examples, as a user types them in the package directory: each scene
// is in the gallery and renders (the second one also to GIF, which replaces its native picture).
TEST_F(LauncherEndToEnd, TheUsageScreensExamplesRenderAsWritten) {
  const fs::path dist = KALEID_DIST_DIR;
  for (const char* scene : {"crypta", "billard", "cuisine"})
    fs::copy_file(dist / "SCENES" / (std::string(scene) + ".art"), fs::path("SCENES") / (std::string(scene) + ".art"));
  struct Example {
    const char* arguments;
    const char* picture;
    const char* size;
  };
  const Example examples[] = {{"-c -a 1 -i 320 200 crypta", "IMAGES/crypta.kld", nullptr},
                              {"-f 8 billard", "IMAGES/billard.gif", "[640 480]"},
                              {"-i 800 600 -c cuisine", "IMAGES/cuisine.kld", nullptr}};
  for (const Example& example : examples) {
    const RunResult run = launch(example.arguments);
    EXPECT_EQ(run.status, 0) << example.arguments << "\n" << run.output;
    EXPECT_FALSE(contains(run.output, "S T O P")) << example.arguments << "\n" << run.output;
    EXPECT_TRUE(directory.exists(example.picture)) << example.arguments << "\n" << run.output;
    if (example.size && std::system("identify -version >/dev/null 2>&1") == 0) {
      const RunResult size = runShell(std::string("identify -format '[%w %h]' ") + example.picture);
      EXPECT_TRUE(contains(size.output, example.size)) << size.output;
    }
  }
  EXPECT_FALSE(directory.exists("IMAGES/billard.kld"));
}

// A package deep in the folders (its path far past the 79 characters of a DOS name) renders
// as well: every name built from it may be as long as the system allows.
TEST_F(LauncherEndToEnd, APackageInADeepFolderRenders) {
  std::string deep = "paquet";
  for (int level = 0; level < 8; ++level) deep += "/un-dossier-assez-profond-" + std::to_string(level);
  fs::create_directories(deep);
  for (const char* name : {"kaleid", "KALEID.386", "logosvga.pic", "logovga.pic", "kaleid.bin"})
    fs::copy_file(name, fs::path(deep) / name);
  fs::create_directories(fs::path(deep) / "SCENES");
  fs::create_directories(fs::path(deep) / "IMAGES");
  fs::copy_file("SCENES/premiere.art", fs::path(deep) / "SCENES/premiere.art");
  ASSERT_GT(fs::absolute(deep).string().size(), 200u);
  const RunResult run = runShell("cd '" + deep + "' && env -u KALEID KALEID_VIDEO_CARD=vesa ./kaleid -i 32 24 -v -f 2 premiere");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(contains(run.output, "S T O P")) << run.output;
  EXPECT_TRUE(fs::exists(fs::path(deep) / "IMAGES/premiere.tga")) << run.output;
  EXPECT_TRUE(fs::exists(fs::path(deep) / "IMAGES/premiere.rap")) << run.output;
}

}  // namespace
