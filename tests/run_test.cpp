// Whole runs of the renderer inside the test process, with the scripted platform: the report
// against the engine's own counters, and an interrupted render continued with -c.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/keyboard.h"
#include "renderer/runtime/exit_status.h"
#include "renderer/runtime/pool.h"
#include "renderer/driver/run_sequence.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"
#include "renderer/driver/whole_run_testing.h"

using namespace renderer;

namespace {

constexpr char kScene[] =
    "environnement {\n"
    "  position_camera 0 -8 2 pointe_vers 0 0 0.5 orientation_z 0 0 1\n"
    "  champ_visuel 40 resolution 40 30 fond 0.2 0.3 0.5\n"
    "}\n"
    "source_lumineuse { position -4 -6 8 couleur 1 1 1 }\n"
    "source_lumineuse { position 5 -3 4 couleur 0.3 0.3 0.3 }\n"
    "matiere { diffuse 0.8 0.8 0.8 reflexion 0.3 0.3 0.3 }\n"
    "disque { centre 0 0 0 normale 0 0 1 rayon 6 }\n"
    "matiere { diffuse 0 0 0 refraction 0.9 0.9 0.9 indice_refraction 1.5 }\n"
    "sphere { centre -0.8 0 1 rayon 1 }\n"
    "matiere { diffuse 0.9 0.2 0.1 }\n"
    "quadrique { centre 1.5 1 0.6 composantes 1 1 1 0.36 0 0 }\n";

class WholeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    directory.write("scene.art", kScene);
  }

  // Runs the renderer as `KALEID.386 arguments...`; the exit status, -1 never.
  int run(std::vector<std::string> arguments) { return testsupport::runWholeRenderer(std::move(arguments)); }

  // The number after "label : " in the report.
  static double reportValue(const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label + " : ");
    if (at == std::string::npos) return -1;
    return std::strtod(report.c_str() + at + label.size() + 3, nullptr);
  }

  testsupport::TemporaryDirectory directory;
};

TEST_F(WholeRun, ReportGivesTheEngineCounters) {
  ASSERT_EQ(run({"-v", "scene"}), kExitCompleted);
  const std::string report = platform::cp437ToUtf8(directory.read("scene.rap"));
  const double total = reportValue(report, "Nombre total de rayons caméra/écran");
  const double reflected = reportValue(report, "Nombre de rayons en réflexion");
  const double refracted = reportValue(report, "Nombre de rayons en réfraction");
  // One camera ray per pixel in mode nul: the counters of the whole picture, and nothing else.
  EXPECT_EQ(reportValue(report, "Nombre de rayons rendus"), 40 * 30);
  EXPECT_EQ(total, 40 * 30 + reflected + refracted);
  EXPECT_GT(reflected, 0);
  EXPECT_GT(refracted, 0);
  EXPECT_GT(reportValue(report, "Nombre de rayons ombres"), 2 * 40 * 30 / 2);
  EXPECT_NEAR(reportValue(report, "Moyenne rayon/pixel"), total / 1200.0, 1e-6);
  EXPECT_EQ(reportValue(report, "Nombre total de sources lumineuses"), 2);
  EXPECT_NE(report.find("\n\t1 quadrique\n"), std::string::npos) << report;
  // The glass sphere over the mirror disc sends rays at least three levels deep.
  const std::size_t depthAt = report.find("Niveau de récursivité atteind : ");
  ASSERT_NE(depthAt, std::string::npos) << report;
  const int depth = std::atoi(report.c_str() + depthAt + std::string("Niveau de récursivité atteind : ").size());
  EXPECT_GE(depth, 3);
  EXPECT_LE(depth, 20);
  EXPECT_NE(report.find(std::to_string(depth) + "/20"), std::string::npos) << report;
  EXPECT_EQ(reportValue(report, "Allocation mémoire"), poolTotal());
}

TEST_F(WholeRun, InterruptedRenderContinuesIntoTheSamePicture) {
  ASSERT_EQ(run({"-v", "-r", "scene"}), kExitCompleted);
  const std::string whole = directory.read("scene.kld");
  const long pollsOfAWholeRun = platform::keyboardPolls();
  std::remove("scene.kld");

  // A key half way through the lines stops the render between two lines and keeps the picture.
  platform::useScriptedKeyboard();
  platform::scriptKey('x', pollsOfAWholeRun - 15);
  ASSERT_EQ(run({"-v", "-r", "scene"}), kExitInterrupted);
  const std::string part = directory.read("scene.kld");
  ASSERT_GT(part.size(), 10u);
  ASSERT_LT(part.size(), whole.size());
  EXPECT_EQ(part, whole.substr(0, part.size()));
  EXPECT_FALSE(directory.exists("preproc"));

  platform::useScriptedKeyboard();
  ASSERT_EQ(run({"-v", "-r", "-c", "scene"}), kExitCompleted);
  EXPECT_EQ(directory.read("scene.kld"), whole);
}

TEST_F(WholeRun, ExportReplacesTheNativePictureOnlyWhenWritten) {
  ASSERT_EQ(run({"-v", "-r", "-f", "7", "scene"}), kExitCompleted);
  EXPECT_TRUE(directory.exists("scene.tif"));
  EXPECT_FALSE(directory.exists("scene.kld"));

  ASSERT_EQ(run({"-v", "-r", "-f", "8", "scene"}), kExitCompleted);
  EXPECT_TRUE(directory.exists("scene.gif"));
  EXPECT_EQ(directory.read("gif.tmp"), "ok");
  EXPECT_FALSE(directory.exists("scene.kld"));

  ASSERT_EQ(run({"-v", "-r", "-f", "1", "scene"}), kExitCompleted);
  EXPECT_TRUE(directory.exists("scene.kld"));
}

// Without a preview window (no display) the end of a render does not wait for a key that
// nothing asks for: a key typed later is left for whoever reads next.
TEST_F(WholeRun, WithoutAPreviewWindowTheEndDoesNotWaitForAKey) {
  platform::useScriptedKeyboard();
  platform::scriptKey('q', 1000000);  // long after the render's polls
  ASSERT_EQ(run({"scene"}), kExitCompleted);
  EXPECT_EQ(platform::readKey(), 'q');
  platform::resetKeyboard();
}

}  // namespace
