// Runs the real renderer in a fresh directory, its output read through a pipe as a user
// would see it with `KALEID.386 scene 2>&1 | cat`.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/testing.h"

namespace {

using testsupport::contains;
using testsupport::RunResult;

RunResult runRenderer(const std::string& arguments) {
  return testsupport::runShellCommand("env -u KALEID " KALEID_RENDERER_PATH " " + arguments + " 2>&1 </dev/null");
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

constexpr char kEnvironment[] =
    "environnement {\n"
    "  position_camera 0 -10 2\n"
    "  pointe_vers 0 0 0\n"
    "  orientation_z 0 0 1\n"
    "  champ_visuel 40\n"
    "  resolution 64 48\n"
    "}\n";

class EndToEnd : public ::testing::Test {
 protected:
  testsupport::TemporaryDirectory directory;
};

TEST_F(EndToEnd, MissingScriptIsNamedInCapitalsAndStops) {
  const RunResult run = runRenderer("nosuch");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "S T O P !")) << run.output;
  EXPECT_TRUE(contains(run.output, "NOSUCH.ART")) << run.output;
  EXPECT_FALSE(directory.exists("preproc"));
  EXPECT_FALSE(directory.exists("nosuch.rap"));
}

TEST_F(EndToEnd, ErrorInAnIncludedFileGivesItsLineTheMessageAndTheToken) {
  directory.write("scene.art", std::string(kEnvironment) + "#inclure objets.art\n");
  directory.write("objets.art",
                  "// first line of the included file\n"
                  "\n"
                  "sphere { centre 0 0 0 rayon bizarre }\n");
  const RunResult run = runRenderer("scene");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "Erreur ligne 2 du fichier OBJETS.ART :\nNombre attendu introuvable.\n...bloqué sur 'bizarre'"))
      << run.output;
  EXPECT_TRUE(contains(run.output, "Inclure OBJETS.ART")) << run.output;
  EXPECT_FALSE(contains(run.output, "\r"));
  EXPECT_FALSE(directory.exists("preproc"));
  EXPECT_FALSE(directory.exists("scene.rap"));
}

TEST_F(EndToEnd, ValidEnvironmentEndsWithTheLightCount) {
  directory.write("scene.art", std::string(kEnvironment) + "sphere { centre 0 0 0 rayon 1 }\n");
  const RunResult run = runRenderer("scene");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(contains(run.output, "Sources lumineuses : 0")) << run.output;
  EXPECT_FALSE(directory.exists("preproc"));
  EXPECT_EQ(directory.read("temps.tmp").size(), std::string(" 0  0 0.00").size());
  // Each state of the progress line that the screen rewrites reads as a line of its own.
  bool progressLine = false;
  for (const std::string& line : linesOf(run.output))
    if (line.rfind("Allocation mémoire : ", 0) == 0) progressLine = true;
  EXPECT_TRUE(progressLine) << run.output;
  EXPECT_FALSE(contains(run.output, "\r"));
}

// An export's progress that stays on one percentage for several lines reads once, and its
// title, printed on standard output, starts a line of its own after the console's last state
// (the gallery's compound shapes are built after the lights are counted, so an allocation
// line is the console's last).
TEST_F(EndToEnd, ExportProgressReadsEachStateOnceOnALineOfItsOwn) {
  std::filesystem::copy_file(testsupport::sourceDir() + "/examples/scenes/formes.art",
                             directory.path() + "/formes.art");
  const RunResult run = runRenderer("-i 100 200 -a 1 -f 2 formes");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = linesOf(run.output);
  bool titleLine = false;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (lines[index].rfind("Encodage image .TGA", 0) == 0) titleLine = true;
    if (index > 0 && !lines[index].empty()) {
      EXPECT_NE(lines[index], lines[index - 1]) << index;
    }
  }
  EXPECT_TRUE(titleLine) << run.output;
  EXPECT_TRUE(contains(run.output, "\n100%\n")) << run.output;
}

TEST_F(EndToEnd, ScriptWithoutEnvironmentStops) {
  directory.write("scene.art", "sphere { centre 0 0 0 rayon 1 }\n");
  const RunResult run = runRenderer("scene");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "Ne trouve pas la structure d'Environnement.")) << run.output;
  EXPECT_FALSE(directory.exists("scene.rap"));
}

TEST_F(EndToEnd, LauncherModeRemovesTheLaunchersFilesAtTheEnd) {
  directory.write("scene.art", kEnvironment);
  for (const char* name : {"chemin.tmp", "kld.tmp", "gif.tmp"}) directory.write(name, "x");
  const RunResult run = runRenderer("-Z scene");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* name : {"chemin.tmp", "kld.tmp", "temps.tmp", "gif.tmp"})
    EXPECT_FALSE(directory.exists(name)) << name;
}

TEST_F(EndToEnd, ScriptIsFoundInADirectoryOfTheEnvironmentFile) {
  std::system("mkdir -p scenes images");
  directory.write("scenes/scene.art", kEnvironment);
  directory.write("kaleid.env", "textures scenes objets images\n");
  const RunResult run = runRenderer("scene");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(directory.exists("images/scene.rap"));
}

// Inputs that the renderer must refuse with a message naming what is wrong, before anything is
// allocated for the picture: sizes the native picture's 16-bit fields cannot hold, a camera
// without height, a folder given as a palette file.
TEST_F(EndToEnd, InputsThatCannotMakeAPictureAreRefusedWithAMessage) {
  struct Case {
    const char* resolution;  // the script's
    const char* arguments;   // before the scene name
    const char* extra;       // more of the script
    const char* message;
  };
  const Case cases[] = {
      {"200000 1", "", "", "Résolution 200000 x 1 impossible :\nlargeur et hauteur de 1 à 65535 points."},
      {"1e10 1e10", "", "", "Résolution 2147483647 x 2147483647 impossible"},
      {"0 10", "", "", "Résolution 0 x 10 impossible"},
      {"64 48", "-i 100 -5", "", "Résolution 100 x -5 impossible"},
      {"64 48", "-i 70000 10", "", "Résolution 70000 x 10 impossible"},
      {"64 48", "", "environnement { resolution 64 48 facteur_proportionnel 0 }\n",
       "Erreur ligne 1 :\nFacteur proportionnel nul impossible.\n...bloqué sur '0'"},
      {"64 48", "", "environnement { resolution 64 48 fond { dossier } }\n",
       "Impossible d'ouvrir le fichier palette\nDOSSIER car introuvable."},
  };
  std::filesystem::create_directory("dossier");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::filesystem::remove("scene.kld");
    std::filesystem::remove("scene.rap");
    directory.write("scene.art", std::string("environnement { resolution ") + c.resolution + " }\n" + c.extra);
    const RunResult run = runRenderer(std::string(c.arguments) + " scene");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(contains(run.output, c.message)) << run.output;
    EXPECT_FALSE(directory.exists("scene.kld"));
    EXPECT_FALSE(directory.exists("scene.rap"));
  }
}

// A long shape build in a pipe shows its progress a few times a second, not once per triangle
// (20,000 triangles gave over 40,000 lines); the first state shows at once, the last one too.
TEST_F(EndToEnd, ALongShapeBuildPrintsAFewProgressLines) {
  std::string mesh;
  for (int row = 0; row < 100; ++row) {
    for (int column = 0; column < 100; ++column) {
      char triangles[200];
      std::snprintf(triangles, sizeof triangles, "%d %d 0\n%d %d 0\n%d %d 0\n%d %d 0\n%d %d 0\n%d %d 0\n", column,
                    row, column + 1, row, column + 1, row + 1, column, row, column + 1, row + 1, column, row + 1);
      mesh += triangles;
    }
  }
  directory.write("grille.tri", mesh);
  directory.write("scene.art", std::string(kEnvironment) + "trigonolithe grille.tri\n");
  const RunResult run = runRenderer("-i 8 6 scene");
  ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
  const std::vector<std::string> lines = linesOf(run.output);
  EXPECT_LT(lines.size(), 200u) << run.output.substr(0, 2000);
  EXPECT_TRUE(contains(run.output, "\n· 1 facettes\n")) << run.output.substr(0, 2000);  // the first at once
  EXPECT_TRUE(contains(run.output, "\n· 0 facettes (total = 20000)\n")) << run.output.substr(0, 2000);
}

// A fractal terrain seen straight down (every ray meets it on an edge somewhere): no ray slips
// between two of its triangles, so the lower rows, all terrain, show no background.
TEST_F(EndToEnd, ATerrainSeenStraightDownHasNoHoles) {
  directory.write("terre.art",
                  "environnement { position_camera 0 0 20 pointe_vers 0 0 0 orientation_z 0 1 0 largeur 6\n"
                  "  perspective orthogonale resolution 200 200 fond 0 0 1 }\n"
                  "source_lumineuse { position 0 0 30 couleur 1 1 1 }\n"
                  "matiere { diffuse 0 1 0 }\n"
                  "terrain { composantes 1 0.5 5 etendue -10 -10 0 10 -10 0 0 10 0 }\n");
  const RunResult run = runRenderer("-v -f 2 terre");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string targa = directory.read("terre.tga");
  ASSERT_EQ(targa.size(), 18u + 200u * 200u * 3u);
  int holes = 0;
  for (int y = 140; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::size_t at = 18 + 3 * (std::size_t(y) * 200 + x);  // blue, green, red
      if (static_cast<unsigned char>(targa[at]) == 255 && targa[at + 1] == 0) ++holes;
    }
  }
  EXPECT_EQ(holes, 0);
}

// A script saved with a UTF-8 byte-order mark renders, its first line kept.
TEST_F(EndToEnd, AByteOrderMarkAtTheStartOfAScriptIsSkipped) {
  directory.write("scene.art", "\xEF\xBB\xBF" + std::string(kEnvironment) + "#inclure decor.inc\n");
  directory.write("decor.inc", "\xEF\xBB\xBFsphere { centre 0 0 0 rayon 1 }\n");
  const RunResult run = runRenderer("scene");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(directory.exists("scene.kld"));
}

// The system limits names: a scene of 90 characters in a folder of 200 renders; only a name
// beyond the system's path limit is refused, and the message shows that name whole.
TEST_F(EndToEnd, LongNamesRenderAndOnlyNamesBeyondThePathLimitAreRefused) {
  const std::string folder(200, 'd');
  const std::string scene(90, 'n');
  std::filesystem::create_directory(folder);
  directory.write(scene + ".art", kEnvironment);
  directory.write("kaleid.env", ". . . " + folder + "\n");
  const RunResult rendered = runRenderer(scene);
  EXPECT_EQ(rendered.status, 0) << rendered.output;
  EXPECT_TRUE(directory.exists(folder + "/" + scene + ".kld"));
  EXPECT_TRUE(directory.exists(folder + "/" + scene + ".rap"));

  const std::string tooLong(4100, 'n');
  const RunResult refused = runRenderer(tooLong.substr(0, 4092));  // its script name takes 4096
  EXPECT_EQ(refused.status, 1) << refused.output.substr(0, 300);
  EXPECT_TRUE(contains(refused.output, "trop long :\n" + tooLong.substr(0, 4092) + "\n(4095 caractères au plus)."))
      << refused.output.substr(0, 300);
}

// The three mesh shapes through the real renderer: each built, counted in the report and seen
// in the picture; the working files are gone and the user's files, one of them named like a
// working file, are untouched.
TEST_F(EndToEnd, MeshShapesRenderAndLeaveNoWorkingFile) {
  constexpr char kSquare[] = "-1 -1 0\n1 -1 0\n1 1 0\n-1 -1 0\n1 1 0\n-1 1 0\n";
  directory.write("carre.tri", kSquare);
  directory.write("surfrev.tri", "kept\n");
  directory.write("scene.art", "environnement { position_camera 0 -10 2 pointe_vers 0 0 0 orientation_z 0 0 1\n"
                               "  champ_visuel 40 resolution 64 48 fond 0 0 1 }\n"
                               "source_lumineuse { position 0 -10 10 couleur 1 1 1 }\n"
                               "matiere { diffuse 1 0 0 }\n"
                               "revolution { pas 12 sommets 3 liste 0 -1 1 0 0 1 }\n"
                               "bloc { pivoter 90 0 0 deplacer 0 0 -3 } trigonolithe carre.tri fin_bloc\n"
                               "terrain { composantes 1 0.3 3 etendue -9 5 -2 9 5 -2 0 9 4 }\n");
  const RunResult run = runRenderer("-f 2 scene");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* text : {"Calcul de la surface de révolution n°1...", "Calcul de l'objet trigonolithe CARRE.TRI...",
                           "Calcul du terrain fractal n°1..."})
    EXPECT_TRUE(contains(run.output, text)) << text;
  EXPECT_EQ(directory.read("carre.tri"), kSquare);
  EXPECT_EQ(directory.read("surfrev.tri"), "kept\n");
  for (const char* name : {"obj.tri", "terrain.tri", "surfre01.tri", "preproc"}) EXPECT_FALSE(directory.exists(name));
  const std::string report = directory.read("scene.rap");
  for (const char* line : {"\t1 surface de r\x82volution\n", "\t1 terrain fractal\n", "\t1 objet trigonolithique\n"})
    EXPECT_TRUE(contains(report, line)) << line;

  // The shape at the centre is lit red; the corner shows the blue background.
  if (std::system("convert -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is missing";
  std::FILE* pipe = popen("convert scene.tga -format '%[pixel:p{32,24}] %[pixel:p{0,0}]' info:", "r");
  ASSERT_NE(pipe, nullptr);
  char pixels[200] = {};
  const std::size_t read = std::fread(pixels, 1, sizeof pixels - 1, pipe);
  pclose(pipe);
  const std::string described(pixels, read);
  EXPECT_EQ(described.rfind("srgb(", 0), 0u) << described;
  const std::size_t space = described.find(' ');
  ASSERT_NE(space, std::string::npos) << described;
  int red = -1, green = -1, blue = -1;
  ASSERT_EQ(std::sscanf(described.c_str(), "srgb(%d,%d,%d)", &red, &green, &blue), 3) << described;
  EXPECT_GT(red, 40) << described;
  EXPECT_EQ(blue, 0) << described;
  EXPECT_EQ(described.substr(space + 1), "srgb(0,0,255)") << described;
}

}  // namespace

// The first gallery scene shows a sphere: on the picture's square pixels it is as tall as it is
// wide (the red pixels' bounding box, found by ImageMagick).
TEST_F(EndToEnd, FirstGallerySphereIsRoundInItsPicture) {
  if (std::system("convert -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is missing";
  std::filesystem::copy_file(testsupport::sourceDir() + "/examples/scenes/premiere.art",
                             directory.path() + "/premiere.art");
  const RunResult run = runRenderer("-a 1 -f 2 premiere");
  ASSERT_EQ(run.status, 0) << run.output;
  std::FILE* pipe = popen("convert premiere.tga -fx '(r>0.5 && g<0.35 && b<0.35) ? 1 : 0' "
                          "-format '%@' info:", "r");
  ASSERT_NE(pipe, nullptr);
  int width = 0, height = 0;
  const int read = std::fscanf(pipe, "%dx%d", &width, &height);
  pclose(pipe);
  ASSERT_EQ(read, 2);
  ASSERT_GT(height, 20);
  const double ratio = double(width) / height;
  EXPECT_GT(ratio, 0.9) << width << "x" << height;
  EXPECT_LT(ratio, 1.15) << width << "x" << height;
}

// Every gallery scene gives its camera the proportions of its picture, so that the shapes are
// not stretched on square pixels: the proportional factor is the resolution's width / height.
TEST(Gallery, EachSceneFramesItsPictureWithoutStretching) {
  for (const char* scene : {"billard", "brume", "crypta", "cuisine", "decoupes", "formes", "images",
                            "maillages", "matieres", "miroirs", "premiere"}) {
    std::ifstream script(testsupport::sourceDir() + "/examples/scenes/" + scene + ".art");
    ASSERT_TRUE(script) << scene;
    double width = 0, height = 0, factor = 1;
    for (std::string word; script >> word;) {
      if (word == "resolution") script >> width >> height;
      if (word == "facteur_proportionnel") script >> factor;
    }
    ASSERT_GT(height, 0) << scene;
    EXPECT_NEAR(factor, width / height, 0.03 * width / height) << scene;
  }
}

// A reflexion colour written after a speculaire colour replaces the highlight's colour, so that
// most highlights vanish: every gallery script, and every script of the reference, writes
// reflexion first.
TEST(Gallery, EveryScriptWritesReflexionBeforeTheSpecularColour) {
  int scripts = 0;
  std::vector<std::filesystem::directory_entry> entries;
  for (const char* folder : {"/examples/scenes", "/docs/exemples"})
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::sourceDir() + folder))
      entries.push_back(entry);
  for (const auto& entry : entries) {
    if (entry.path().extension() != ".art") continue;
    ++scripts;
    std::ifstream script(entry.path());
    std::vector<std::string> words;
    for (std::string word; script >> word;) words.push_back(word);
    auto isNumber = [&](std::size_t index) {
      return index < words.size() && !words[index].empty() &&
             std::strchr("0123456789.-+", words[index][0]) != nullptr;
    };
    for (std::size_t at = 0; at < words.size(); ++at) {
      if (words[at] != "speculaire" || !isNumber(at + 1) || !isNumber(at + 2)) continue;
      // Up to the end of the material, or of a macro declaring a part of one.
      for (std::size_t next = at + 5; next < words.size() && words[next] != "}" && words[next][0] != '#'; ++next)
        EXPECT_FALSE(words[next] == "reflexion" && isNumber(next + 1))
            << entry.path().filename() << ": reflexion after the specular colour, word " << next;
    }
  }
  EXPECT_GE(scripts, 8);
}

namespace {

// With -f 9 the picture is a PNG that ImageMagick reads pixel for pixel like the Targa of the
// same render, its text names the scene, and the native picture goes once the PNG is whole.
TEST(EndToEndPng, APngExportHoldsTheRenderedPicture) {
  testsupport::TemporaryDirectory directory;
  directory.write("scene.art", std::string(kEnvironment) +
                                   "source_lumineuse { position 0 -10 10 couleur 1 1 1 }\n"
                                   "matiere { diffuse 1 0.5 0 }\n"
                                   "sphere { centre 0 0 0 rayon 1.5 }\n");
  const RunResult png = runRenderer("-f 9 scene");
  ASSERT_EQ(png.status, 0) << png.output;
  EXPECT_TRUE(contains(png.output, "Encodage image .PNG...")) << png.output;
  EXPECT_FALSE(directory.exists("scene.kld"));
  ASSERT_TRUE(directory.exists("scene.png"));
  const RunResult targa = runRenderer("-f 2 scene");
  ASSERT_EQ(targa.status, 0) << targa.output;
  const RunResult compared = testsupport::runShellCommand(
      "pngcheck -q scene.png && compare -metric AE png:scene.png tga:scene.tga null: 2>&1");
  EXPECT_EQ(compared.status, 0) << compared.output;
  EXPECT_EQ(compared.output, "0") << compared.output;
  const RunResult text = testsupport::runShellCommand("pngcheck -t scene.png");
  EXPECT_TRUE(contains(text.output, "Title:")) << text.output;
  EXPECT_TRUE(contains(text.output, "scene")) << text.output;
}

}  // namespace
