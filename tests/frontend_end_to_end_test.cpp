// The front end as a user meets it: `./kaleid` with no argument in a copy of the package
// directory, on a pseudo-terminal, keys typed one screen after another.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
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

using namespace videocard;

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
  void startFrontEnd(const std::string& terminal = "xterm") {
    ASSERT_TRUE(session.start(here + "/kaleid", {}, here,
                              {"KALEID_VIDEO_CARD=vga", "TERM=" + terminal, "DISPLAY", "WAYLAND_DISPLAY", "KALEID",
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

  // Waits for the box that tells how a render ended, whichever it is.
  bool renderEnded() {
    return session.waitUntil([&] {
      const std::string screen = session.screen();
      for (const char* end : {"Rendu terminé", "Erreur du rendu", "Rendu interrompu", "Rendu impossible"})
        if (screen.find(end) != std::string::npos) return true;
      return false;
    });
  }

  // The termination signal ends it with its status, the cursor shown again and the machine
  // file gone.
  void expectTheSignalEndsItInOrder() {
    session.signal(SIGTERM);
    EXPECT_EQ(session.waitForEnd(), 15);
    EXPECT_NE(session.output().rfind("\x1b[?25h"), std::string::npos);
    EXPECT_FALSE(fs::exists("kld.tmp"));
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
  // The twelve overlays came out of kaleid.bin as the build made them.
  const fs::path built = fs::path(KALEID_DIST_DIR).parent_path() / "overlays";
  for (int overlay = 0; overlay < 12; ++overlay) {
    char name[16];
    std::snprintf(name, sizeof name, "proc%03d.ovl", overlay);
    EXPECT_TRUE(readFile(name) == readFile((built / name).string())) << name;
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
  ASSERT_TRUE(renderEnded()) << session.screen();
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
  ASSERT_TRUE(renderEnded()) << session.screen();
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
  ASSERT_TRUE(renderEnded()) << session.screen();
  ASSERT_TRUE(session.waitFor("Rendu terminé")) << session.screen();
  session.type(keys::kEscape);
  ASSERT_TRUE(session.waitFor("Échap Fin")) << session.screen();
  session.type("\x03");
  EXPECT_EQ(session.waitForEnd(), 0);
  EXPECT_TRUE(readFile("IMAGES/miroirs.kld") == whole);
}

// During a render the signal goes on to the renderer, and the front end ends after it.
TEST_F(FrontEndEndToEnd, TheTerminationSignalDuringARenderEndsBothInOrder) {
  writeSettings("taille=1024 768\nanti_crenelage=3\nformat=2\nsans_apercu=1\nsans_rapport=1\n");
  startFrontEnd();
  chooseScene("miroirs", 1);
  session.type(keys::kEnter);
  ASSERT_TRUE(session.waitFor("Options du rendu")) << session.screen();
  session.type(keys::kF10);
  ASSERT_TRUE(session.waitFor("/768 (")) << session.screen();
  expectTheSignalEndsItInOrder();
  EXPECT_FALSE(fs::exists("IMAGES/miroirs.tga"));
}

// A terminal that reports no mouse is asked for nothing; the keys work alone.
TEST_F(FrontEndEndToEnd, WithoutMouseReportsTheKeysWorkAlone) {
  startFrontEnd("linux");
  EXPECT_EQ(session.output().find("\x1b[?1000h"), std::string::npos);
  session.type(keys::kF1);
  ASSERT_TRUE(session.waitFor("Aide : la liste des scènes")) << session.screen();
  EXPECT_TRUE(session.waitFor("Entrée        options du rendu de la scène")) << session.screen();
  session.type(keys::kEscape);
  ASSERT_TRUE(session.waitFor("Échap Fin")) << session.screen();
  session.type(keys::kEscape);
  ASSERT_TRUE(session.waitFor("Quitter le frontal de Kaleid ?")) << session.screen();
  session.type("n");  // stays
  ASSERT_TRUE(session.waitUntil([&] { return session.screen().find("Quitter le frontal") == std::string::npos; }));
  session.type("\x03");
  EXPECT_EQ(session.waitForEnd(), 0);
}

TEST_F(FrontEndEndToEnd, TheTerminationSignalEndsItInOrder) {
  startFrontEnd();
  expectTheSignalEndsItInOrder();
  EXPECT_FALSE(fs::exists("chemin.tmp"));
}

// kaleid.bin packs the programs with LZH (method 2) and the texts with LZW (method 1).
TEST_F(FrontEndEndToEnd, TheArchiveHoldsTheTwelveOverlaysPackedByTheirKind) {
  const std::string archive = readFile("kaleid.bin");
  const auto word = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(archive[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(archive[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(archive[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(archive[at + 3])) << 24;
  };
  ASSERT_GT(archive.size(), 34u);
  std::vector<std::string> names;
  std::vector<int> methods;
  for (std::uint32_t entry = word(24); entry + 51 <= archive.size() && word(entry + 6) != 0; entry = word(entry + 6)) {
    names.push_back(archive.substr(entry + 38, archive.find('\0', entry + 38) - (entry + 38)));
    methods.push_back(archive[entry + 5]);
    ASSERT_LT(names.size(), 20u);
  }
  ASSERT_EQ(names.size(), 12u);
  for (int overlay = 0; overlay < 12; ++overlay) {
    char name[16];
    std::snprintf(name, sizeof name, "proc%03d.ovl", overlay);
    EXPECT_EQ(names[overlay], name);
    EXPECT_EQ(methods[overlay], overlay < 2 ? 2 : 1) << name;
  }
}

// The viewer and the setup tool are started where they should look, with the picture named.
TEST_F(FrontEndEndToEnd, TheViewerOpensOnThePictureJustMadeAndTheSetupToolInThePackage) {
  for (const char* program : {"vuelix.exe", "vuelix.ovl"}) {
    fs::remove(program);
    std::ofstream(program) << "#!/bin/sh\n{ echo \"$0 $*\"; pwd; } >> \"" + here + "/demarres.txt\"\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  writeSettings("taille=32 20\nformat=7\nsans_apercu=1\n");
  startFrontEnd();
  chooseScene("miroirs", 1);
  session.type(keys::kF4);  // no picture yet
  ASSERT_TRUE(session.waitFor("pas encore d'image")) << session.screen();
  session.type(keys::kEnter);
  ASSERT_TRUE(session.waitFor("Options du rendu")) << session.screen();
  session.type(keys::kF10);
  ASSERT_TRUE(renderEnded()) << session.screen();
  ASSERT_TRUE(session.waitFor("[ Voir l'image ]")) << session.screen();
  session.type("v");
  ASSERT_TRUE(session.waitFor("Retour de la visionneuse.")) << session.screen();
  session.type(keys::kF4);
  session.type(keys::kF7);
  ASSERT_TRUE(session.waitFor("Retour de la configuration vidéo.")) << session.screen();
  session.type("\x03");
  EXPECT_EQ(session.waitForEnd(), 0);
  EXPECT_EQ(readFile("demarres.txt"), here + "/vuelix.exe miroirs.tif\n" + here + "/IMAGES\n" + here +
                                          "/vuelix.exe miroirs.tif\n" + here + "/IMAGES\n" + here + "/vuelix.ovl \n" +
                                          here + "\n");
}

// Every template of a new scene renders as it stands.
TEST_F(FrontEndEndToEnd, EachTemplateOfANewSceneRenders) {
  const fs::path overlays = fs::path(KALEID_DIST_DIR).parent_path() / "overlays";
  for (int overlay = 5; overlay <= 10; ++overlay) {
    char name[16];
    std::snprintf(name, sizeof name, "proc%03d.ovl", overlay);
    const std::string scene = "modele" + std::to_string(overlay);
    fs::copy_file(overlays / name, "SCENES/" + scene + ".art");
    const std::string picture = reference("-i 40 25 -f 2 -v -r", scene, ".tga");
    EXPECT_EQ(picture.size(), 18u + 40 * 25 * 3) << name;
  }
}

TEST_F(FrontEndEndToEnd, ANewSceneFromATemplateIsEditedAndListed) {
  // The user's editor: a script that adds a line, as someone typing would.
  std::ofstream("editeur.sh") << "#!/bin/sh\necho '// retouche' >> \"$1\"\necho \"$1\" > edite.txt\n";
  fs::permissions("editeur.sh", fs::perms::owner_all);
  startFrontEnd();
  session.type(keys::kF2);
  ASSERT_TRUE(session.waitFor("Nouvelle scène : le modèle")) << session.screen();
  session.type("2");
  session.type(keys::kEnter);
  ASSERT_TRUE(session.waitFor("Nom (8 lettres")) << session.screen();
  session.type("A B\r");  // refused: a blank
  ASSERT_TRUE(session.waitFor("Nom refusé")) << session.screen();
  for (int i = 0; i < 3; ++i) session.type("\x7f");
  session.type("Essai\r");
  session.type("\x15");  // nothing: the description keeps the template's until edited
  for (int i = 0; i < 60; ++i) session.type("\x7f");
  session.type("Ma première scène\r");
  ASSERT_TRUE(session.waitFor("Scène essai créée")) << session.screen();
  ASSERT_TRUE(session.waitUntil([&] { return cursorLine().find("Ma première scène") != std::string::npos; }))
      << session.screen();
  const std::string written = readFile("SCENES/essai.art");
  EXPECT_EQ(written.rfind("// Ma première scène\n", 0), 0u) << written;
  EXPECT_NE(written.find("reflexion 0.9"), std::string::npos);  // the mirrors' template
  session.type(keys::kF3);
  ASSERT_TRUE(session.waitFor("Retour de l'éditeur : essai.art")) << session.screen();
  EXPECT_EQ(readFile("edite.txt"), here + "/SCENES/essai.art\n");
  EXPECT_NE(readFile("SCENES/essai.art").find("// retouche\n"), std::string::npos);
  session.type("\x03");
  EXPECT_EQ(session.waitForEnd(), 0);
}

TEST_F(FrontEndEndToEnd, MouseClicksPickLinesAndKeys) {
  startFrontEnd();
  EXPECT_NE(session.output().find("\x1b[?1000h"), std::string::npos);  // reporting asked for
  // A click on the second scene's line (row 5 of the terminal) moves the cursor there.
  session.type("\x1b[<0;10;5M\x1b[<0;10;5m");
  ASSERT_TRUE(session.waitUntil([&] { return cursorLine().find("miroirs") != std::string::npos; })) << session.screen();
  // A second click on it opens its options; a click on "Annuler" closes them.
  session.type("\x1b[<0;10;5M");
  ASSERT_TRUE(session.waitFor("[ Annuler ]")) << session.screen();
  int row = -1, column = -1;
  for (int r = 0; r < 25 && row < 0; ++r) {
    const std::size_t at = session.cells.rowText(r).find("[ Annuler ]");
    if (at != std::string::npos) row = r, column = static_cast<int>(at);
  }
  ASSERT_GE(row, 0) << session.screen();
  // rowText is UTF-8: count the cells before the button instead of its bytes.
  column = 0;
  while (session.cells.cell(column, row).character != '[' || session.cells.cell(column + 2, row).character != 'A') ++column;
  session.type("\x1b[<0;" + std::to_string(column + 3) + ";" + std::to_string(row + 1) + "M");
  ASSERT_TRUE(session.waitUntil([&] { return session.screen().find("Options du rendu") == std::string::npos; }))
      << session.screen();
  // The key bar: "Échap Fin" asks to quit.
  ASSERT_TRUE(session.waitFor("Échap Fin")) << session.screen();
  ASSERT_NE(session.cells.rowText(24).find("Échap Fin"), std::string::npos) << session.screen();
  session.type("\x1b[<0;75;25M");
  ASSERT_TRUE(session.waitFor("Quitter le frontal de Kaleid ?")) << session.screen();
  session.type("o");
  EXPECT_EQ(session.waitForEnd(), 0);
}

}  // namespace
