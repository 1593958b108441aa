/*
 * Compares the report with literal French text, line by line and in its stored bytes.
 * sampleFigures supplies one complete set of figures, and the later tests change only the fields
 * they are about. The helper report turns the stored code page 437 text back into UTF-8, so that
 * expectations can be written as they read. Separate tests look at the stored bytes themselves and
 * at the file that writeRenderReport produces.
 */
#include "renderer/imagefiles/report.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/codepage.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

// The shape counts mix 0, 1 and larger numbers so that both singular and plural forms appear.
// 128000 rays over 320 x 200 pixels average exactly 2, and 1000 reflected and 500 refracted rays
// leave 126500 rendered.
ReportFigures sampleFigures() {
  ReportFigures f;
  f.sceneName = "crypta.art";
  f.width = 320;
  f.height = 200;
  f.memory = 123456;
  f.lowest[0] = -1.5;
  f.highest[0] = 2;
  f.lowest[1] = 0;
  f.highest[1] = 1e+07;
  f.lowest[2] = -0.25;
  f.highest[2] = 3.125;
  f.objectCount = 42;
  f.statements.quadrics = 0;
  f.statements.boxes = 1;
  f.statements.surfacesOfRevolution = 2;
  f.statements.terrains = 2;
  f.statements.trigonoliths = 1;
  f.statements.helices = 3;
  f.statements.lissajousCurves = 1;
  f.statements.pseudotori = 0;
  f.statements.braids = 5;
  f.lightCount = 2;
  f.raysTraced = 128000;
  f.reflectionRays = 1000;
  f.refractionRays = 500;
  f.shadowRays = 77;
  f.maxDepthReached = 3;
  f.depthLimit = 20;
  f.firstLine = 0;
  f.endLine = 200;
  return f;
}

// The duration is fixed at 1 hour, 2 minutes and 3.456 seconds, which the report rounds to 3.46.
std::string report(const ReportFigures& f) {
  return platform::cp437ToUtf8(formatRenderReport(f, 1, 2, 3.456));
}

TEST(RenderReportTest, EveryLineInItsOrder) {
  const std::string expected =
      "Rapport ·K·A·L·E·I·D· v2.0\n\n"
      "Scène : CRYPTA.ART\n"
      "Résolution : 320 x 200 pts.\n"
      "Allocation mémoire : 123456 octets.\n"
      "Le rendu a duré 1 hrs 2 min 3.46 sec.\n"
      "\nEtendue de la scène dans l'espace :\n"
      "\tX(-1.5, 2)\n\tY(0, 1e+07)\n\tZ(-0.25, 3.125)"
      "\nNombre total de primitives de base : 42"
      "\nDétail des autres primitives :"
      "\n\t0 quadrique"
      "\n\t1 boîte"
      "\n\t2 surfaces de révolution"
      "\n\t2 terrains fractals"
      "\n\t1 objet trigonolithique"
      "\n\t3 hélices"
      "\n\t1 courbe de Lissajous"
      "\n\t0 pseudotore"
      "\n\t5 tresses"
      "\n\nNombre total de sources lumineuses : 2"
      "\nNombre total de rayons caméra/écran : 128000"
      "\nNombre de rayons rendus : 126500"
      "\nNombre de rayons en réflexion : 1000"
      "\nNombre de rayons en réfraction : 500"
      "\nNombre de rayons ombres : 77"
      "\n\nMoyenne rayon/pixel : 2.000000"
      "\nNiveau de récursivité atteind : 4/20";
  EXPECT_EQ(report(sampleFigures()), expected);
}

TEST(RenderReportTest, StoredInCodePage437) {
  const std::string stored = formatRenderReport(sampleFigures(), 0, 0, 0);
  // Eleven bytes are the eight of "Rapport ", then dot, K, dot: the middle dot takes one byte here
  // against two in UTF-8.
  EXPECT_EQ(stored.substr(0, 11), "Rapport \xFAK\xFA");
  EXPECT_NE(stored.find("Sc\x8Ane : "), std::string::npos);
  // 0xC3 opens the UTF-8 form of é, è and î alike, so a single search covers the accented letters.
  EXPECT_EQ(stored.find("\xC3"), std::string::npos);  // no UTF-8 left
}

// The mean is held as printed text, so the six decimals are checked along with the value.
struct MeanCase {
  std::uint32_t rays;
  int width;
  int firstLine;
  int endLine;
  const char* mean;
};

TEST(RenderReportTest, MeanRaysPerPixelCountsOnlyTheLinesOfThisRun) {
  const std::vector<MeanCase> cases = {
      {128000, 320, 0, 200, "2.000000"},
      {64000, 320, 100, 200, "2.000000"},  // a resumed run from line 100
      {1000, 3, 0, 7, "47.619048"},
      {4294967295u, 1, 0, 1, "4294967295.000000"},
      {0, 320, 200, 200, "0.000000"},      // nothing left to trace
  };
  for (const MeanCase& c : cases) {
    ReportFigures f = sampleFigures();
    f.raysTraced = c.rays;
    // Zeroed to keep the figures consistent: with no rays traced, the sample's 1500 secondary rays
    // would make the rendered count wrap.
    f.reflectionRays = f.refractionRays = 0;
    f.width = c.width;
    f.firstLine = c.firstLine;
    f.endLine = c.endLine;
    const std::string text = report(f);
    // The closing line break pins the end of the number, so a longer figure with the same
    // beginning does not match.
    EXPECT_NE(text.find(std::string("Moyenne rayon/pixel : ") + c.mean + "\n"),
              std::string::npos)
        << c.mean << " in\n" << text;
  }
}

// One count serves both shapes, because the terrain line carries the suffix twice and the box line
// once.
struct PluralCase {
  int count;
  const char* terrainLine;
  const char* boxLine;
};

TEST(RenderReportTest, PluralSuffixOnlyAboveOne) {
  // The tab before and the line break after each text keep a match from starting or ending inside
  // a longer line.
  const std::vector<PluralCase> cases = {
      {0, "\n\t0 terrain fractal\n", "\n\t0 boîte\n"},
      {1, "\n\t1 terrain fractal\n", "\n\t1 boîte\n"},
      {2, "\n\t2 terrains fractals\n", "\n\t2 boîtes\n"},
      {17, "\n\t17 terrains fractals\n", "\n\t17 boîtes\n"},
  };
  for (const PluralCase& c : cases) {
    ReportFigures f = sampleFigures();
    f.statements.terrains = c.count;
    f.statements.boxes = c.count;
    const std::string text = report(f);
    EXPECT_NE(text.find(c.terrainLine), std::string::npos) << c.count;
    EXPECT_NE(text.find(c.boxLine), std::string::npos) << c.count;
  }
}

TEST(RenderReportTest, WrittenIntoTheReportFileWithoutAFinalLineBreak) {
  testsupport::TemporaryDirectory directory;
  std::FILE* file = std::fopen("crypta.rap", "wt");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(writeRenderReport(file, sampleFigures(), 0, 0, 0.5));
  std::fclose(file);
  // Read back only after the file is closed, then compared with a fresh formatting of the same
  // figures.
  const std::string stored = directory.read("crypta.rap");
  EXPECT_EQ(stored, formatRenderReport(sampleFigures(), 0, 0, 0.5));
  // The last character is the 0 of "4/20", so nothing follows the depth line.
  EXPECT_EQ(stored.back(), '0');
}

}  // namespace

}  // namespace renderer
