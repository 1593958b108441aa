// The front end as a user meets it: `./kaleid` with no argument in a copy of the package
// directory, on a pseudo-terminal, keys typed one screen after another.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/terminal_session.h"
#include "tests/support/testing.h"
#include "videocard/config_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TerminalSession;
namespace keys = testsupport::keys;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FrontEndEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dist = KALEID_DIST_DIR;
    for (const char* name : {"kaleid", "KALEID.386", "logosvga.pic", "logovga.pic", "kaleid.bin", "vuelix.exe", "vuelix.ovl"})
      fs::copy_file(dist / name, name);
    for (const char* folder : {"SCENES", "IMAGES", "TEXTURES", "OBJETS"}) fs::create_directory(folder);
    for (const char* scene : {"miroirs.art", "brume.art"})
      fs::copy_file(dist / "SCENES" / scene, fs::path("SCENES") / scene);
    // The viewer's configuration, as its setup tool writes it: one VGA mode.
    ViewerConfig config = setupDefaultConfig(3, 80, 25, false);
    config.modeCount = 1;
    config.modes[0] = StoredMode{0, ModeEntry{kCardVga, 320, 200, kColour256, 0x13, 0, 320}};
    ASSERT_TRUE(writeViewerConfig("vuelix.cfg", config));
    here = fs::canonical(directory.path()).string();
  }

  // The launcher with no argument: it checks, unpacks kaleid.bin and starts proc000.ovl.
  void startFrontEnd() {
    ASSERT_TRUE(session.start(here + "/kaleid", {}, here,
                              {"KALEID_VIDEO_CARD=vga", "TERM=xterm", "DISPLAY", "WAYLAND_DISPLAY", "KALEID",
                               "VISUAL", "EDITOR=" + here + "/editeur.sh", "KALEID_MOUSE", "KALEID_PROCESSOR",
                               "KALEID_DOS_VERSION"}));
    ASSERT_TRUE(session.waitFor("Appuyez sur une touche")) << session.screen();
    session.type(keys::kEnter);
    ASSERT_TRUE(session.waitFor("Dernière image")) << session.screen();
  }

  // Moves the list's cursor onto the scene, the place-th of the list sorted by name.
  void chooseScene(const std::string& name, int place) {
    session.type("\x1b[H");  // Home
    for (int step = 0; step < place; ++step) session.type(keys::kDown);
    ASSERT_TRUE(session.waitUntil([&] { return cursorLine().find(name) != std::string::npos; })) << session.screen();
  }

  // The line the list's cursor is on (white on red).
  std::string cursorLine() const {
    for (int row = 3; row < 22; ++row)
      if (session.cells.cell(2, row).attribute == 0x4F) return session.cells.rowText(row);
    return {};
  }

  void writeSettings(const std::string& lines) {
    std::ofstream("frontal.cfg") << lines;
  }

  // The same render straight from the renderer, for comparison.
  std::string reference(const std::string& arguments, const std::string& scene, const std::string& extension) {
    fs::create_directory("reference");
    std::ofstream("reference/kaleid.env") << here + "/SCENES\n" + here + "/TEXTURES\n" + here + "/OBJETS\n" + here +
                                                 "/reference\n";
    const testsupport::RunResult run =
        testsupport::runShellCommand("cd reference && ../KALEID.386 -Z " + arguments + " " + scene + " </dev/null >/dev/null 2>&1");
    EXPECT_EQ(run.status, 0);
    return readFile("reference/" + scene + extension);
  }

  testsupport::TemporaryDirectory directory;
  std::string here;
  TerminalSession session;
};

TEST_F(FrontEndEndToEnd, ANewUserRendersAGallerySceneToTargaLooksAtItsReportAndViewsIt) {
  startFrontEnd();
  // The start screen came from the unpacked overlays, with the machine line of kld.tmp.
  EXPECT_NE(session.output().find("VGA standard"), std::string::npos);
  for (int overlay = 0; overlay < 12; ++overlay) {
    char name[16];
    std::snprintf(name, sizeof name, "proc%03d.ovl", overlay);
    EXPECT_TRUE(fs::is_regular_file(name)) << name;
  }
  chooseScene("miroirs", 1);
  session.type(keys::kEnter);
  ASSERT_TRUE(session.waitFor("Options du rendu")) << session.screen();
  session.type(keys::kRight);  // the size: from the script's to 160 x 100
  ASSERT_TRUE(session.waitFor("160 x 100")) << session.screen();
  session.type(keys::kDown);
  session.type(keys::kDown);  // the format, Targa unless it is already
  ASSERT_TRUE(session.waitFor("Format de l'image")) << session.screen();
  for (int step = 0; step < 8 && session.screen().find(".TGA (Targa)") == std::string::npos; ++step) {
    const std::string before = session.screen();
    session.type(keys::kRight);
    session.waitUntil([&] { return session.screen() != before; });
  }
  ASSERT_TRUE(session.waitFor(".TGA (Targa)")) << session.screen();
  session.type(keys::kF10);
  ASSERT_TRUE(session.waitFor("Rendu terminé")) << session.screen();
  EXPECT_TRUE(session.waitFor("Durée : 0 h 00 min")) << session.screen();
  EXPECT_TRUE(fs::is_regular_file("IMAGES/miroirs.tga"));
  // The launcher's files are still there while the front end runs.
  EXPECT_TRUE(fs::is_regular_file("kld.tmp"));
  if (std::system("identify -version >/dev/null 2>&1") == 0) {
    const testsupport::RunResult size = testsupport::runShellCommand("identify -format '[%w %h]' IMAGES/miroirs.tga");
    EXPECT_NE(size.output.find("[160 100]"), std::string::npos) << size.output;
  }

  session.type("r");  // the report, in the text reader overlay
  const bool reportShown = session.waitFor("Rapport de miroirs");
  std::ofstream("/tmp/fe/out.bin", std::ios::binary) << session.output();
  ASSERT_TRUE(reportShown) << session.screen();
  EXPECT_TRUE(session.waitFor("Résolution : 160 x 100 pts.")) << session.screen();
  session.type(keys::kEscape);
  ASSERT_TRUE(session.waitFor("Dernière image")) << session.screen();
  EXPECT_EQ(cursorLine().find("(aucune)"), std::string::npos) << cursorLine();  // the picture's date now

  session.type(keys::kF5);  // the viewer on the picture folder
  ASSERT_TRUE(session.waitFor("V·U·E·L·I·X")) << session.screen();
  EXPECT_TRUE(session.waitFor("miroirs.tga")) << session.screen();
  session.type(keys::kEscape);
  ASSERT_TRUE(session.waitFor("Retour de la visionneuse.")) << session.screen();

  session.type(keys::kEscape);
  ASSERT_TRUE(session.waitFor("Quitter le frontal de Kaleid ?")) << session.screen();
  session.type("o");
  EXPECT_EQ(session.waitForEnd(), 0);
  // The terminal is given back: no mouse reports, the cursor shown, the colours reset.
  const std::string& output = session.output();
  const std::size_t mouseOff = output.rfind("\x1b[?1000l"), cursorOn = output.rfind("\x1b[?25h");
  EXPECT_NE(mouseOff, std::string::npos);
  EXPECT_NE(cursorOn, std::string::npos);
  EXPECT_GT(cursorOn, output.rfind("\x1b[?1000h"));
  EXPECT_FALSE(fs::exists("kld.tmp"));
  EXPECT_FALSE(fs::exists("chemin.tmp"));
  // The choices are remembered for the next session.
  const std::string settings = readFile("frontal.cfg");
  EXPECT_NE(settings.find("taille=160 100\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("format=2\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("scene=miroirs\n"), std::string::npos) << settings;
}

TEST_F(FrontEndEndToEnd, AScriptErrorComesBackWithTheRenderersMessage) {
  std::ofstream("SCENES/casse.art") << "// Une scène cassée.\nenvironnement {\n  resolution 32 20\n}\nsphere { centre 0 0 0 rayon }\ntruc\n";
  writeSettings("taille=32 20\nsans_apercu=1\n");
  startFrontEnd();
  chooseScene("casse", 1);
  session.type(keys::kEnter);
  ASSERT_TRUE(session.waitFor("Options du rendu")) << session.screen();
  session.type(keys::kF10);
  // The renderer's own stop waits for a key on its screen.
  ASSERT_TRUE(session.waitFor("APPUYEZ SUR UNE TOUCHE")) << session.screen();
  session.type(" ");
  ASSERT_TRUE(session.waitFor("Erreur du rendu")) << session.screen();
  EXPECT_TRUE(session.waitFor("Erreur ligne")) << session.screen();
  EXPECT_TRUE(session.waitFor("bloqué sur")) << session.screen();
  session.type(keys::kEscape);
  ASSERT_TRUE(session.waitFor("Dernière image")) << session.screen();
  session.type("\x03");  // Ctrl-C ends it at once
  EXPECT_EQ(session.waitForEnd(), 0);
  EXPECT_FALSE(fs::exists("kld.tmp"));
}

TEST_F(FrontEndEndToEnd, AStoppedRenderIsContinuedIntoThePictureOfAnUninterruptedOne) {
  writeSettings("taille=1024 768\nanti_crenelage=3\nformat=2\nsans_apercu=1\nsans_rapport=1\n");
  startFrontEnd();
  chooseScene("miroirs", 1);
  session.type(keys::kEnter);
  ASSERT_TRUE(session.waitFor("Options du rendu")) << session.screen();
  session.type(keys::kF10);
  ASSERT_TRUE(session.waitFor("/768 (")) << session.screen();  // the progress of the first lines
  session.type("x");  // any key stops the renderer between two lines
  ASSERT_TRUE(session.waitFor("Rendu interrompu")) << session.screen();
  ASSERT_TRUE(session.waitFor("elle peut être continuée")) << session.screen();
  EXPECT_FALSE(fs::exists("IMAGES/miroirs.tga"));
  session.type("c");
  ASSERT_TRUE(session.waitFor("Rendu terminé")) << session.screen();
  session.type(keys::kEscape);
  session.type(keys::kEscape);
  ASSERT_TRUE(session.waitFor("Quitter le frontal")) << session.screen();
  session.type("o");
  EXPECT_EQ(session.waitForEnd(), 0);
  const std::string continued = readFile("IMAGES/miroirs.tga");
  ASSERT_FALSE(continued.empty());
  EXPECT_TRUE(continued == reference("-i 1024 768 -a 3 -f 2 -v -r", "miroirs", ".tga"));
}

// A picture left incomplete by an earlier session: the form offers to continue it by itself.
TEST_F(FrontEndEndToEnd, AnIncompletePictureIsOfferedForContinuingAndEndsWhole) {
  const std::string whole = reference("-i 160 100 -f 1 -v -r", "miroirs", ".kld");
  ASSERT_GT(whole.size(), 10u);
  // Cut after 37 whole lines, as a stopped render leaves it.
  std::size_t offset = 10;
  for (int line = 0; line < 37; ++line)
    for (long x = 0; x < 160; offset += 4) x += static_cast<unsigned char>(whole[offset]);
  std::ofstream("IMAGES/miroirs.kld", std::ios::binary) << whole.substr(0, offset);
  writeSettings("taille=160 100\nformat=1\nsans_apercu=1\nsans_rapport=1\n");
  startFrontEnd();
  chooseScene("miroirs", 1);
  session.type(keys::kEnter);
  ASSERT_TRUE(session.waitFor("interrompue à la ligne 37 sur 100")) << session.screen();
  EXPECT_TRUE(session.waitFor("Continuer l'image interrompue  oui")) << session.screen();
  session.type(keys::kF10);
  ASSERT_TRUE(session.waitFor("Rendu terminé")) << session.screen();
  session.type(keys::kEscape);
  session.type("\x03");
  EXPECT_EQ(session.waitForEnd(), 0);
  EXPECT_TRUE(readFile("IMAGES/miroirs.kld") == whole);
}

TEST_F(FrontEndEndToEnd, TheTerminationSignalEndsItInOrder) {
  startFrontEnd();
  session.signal(SIGTERM);
  EXPECT_EQ(session.waitForEnd(), 15);
  EXPECT_NE(session.output().rfind("\x1b[?25h"), std::string::npos);
  EXPECT_FALSE(fs::exists("kld.tmp"));
  EXPECT_FALSE(fs::exists("chemin.tmp"));
}

}  // namespace
