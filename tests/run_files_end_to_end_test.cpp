// The files of a run, through the real renderer: concurrent renders in one folder, links laid
// in the way of the run's files, and a disk that fills up during the export.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/testing.h"

namespace {

using testsupport::contains;
using testsupport::RunResult;

const std::string kRenderer = "env -u KALEID " KALEID_RENDERER_PATH;

RunResult runRenderer(const std::string& arguments) {
  return testsupport::runShellCommand(kRenderer + " " + arguments + " 2>&1 </dev/null");
}

// Two scenes that differ in size, colours and shapes, so that a picture or report of one
// under the other's name shows.
constexpr char kRedScene[] =
    "environnement { position_camera 0 -10 2 pointe_vers 0 0 0 orientation_z 0 0 1\n"
    "  champ_visuel 40 resolution 48 36 facteur_proportionnel 1.333 fond 0 0 0.4 }\n"
    "source_lumineuse { position 0 -10 10 couleur 1 1 1 }\n"
    "matiere { diffuse 1 0 0 }\n"
    "sphere { centre 0 0 0 rayon 1.5 }\n";
constexpr char kGreenScene[] =
    "environnement { position_camera 3 -8 4 pointe_vers 0 0 0 orientation_z 0 0 1\n"
    "  champ_visuel 50 resolution 40 40 fond 0.5 0.5 0.5 }\n"
    "source_lumineuse { position 5 -5 10 couleur 1 1 1 }\n"
    "matiere { diffuse 0 1 0 }\n"
    "cone { base 0 0 -1 tete 0 0 1 rayon_base 1 rayon_tete 0.2 }\n"
    "matiere { diffuse 0.2 0.2 1 }\n"
    "sphere { centre 1.5 0 0 rayon 0.5 }\n";

// The report without the line that holds the render time.
std::string reportWithoutTime(const std::string& report) {
  std::istringstream lines(report);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find("Le rendu a dur") == std::string::npos) kept += line + "\n";
  return kept;
}

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class RunFilesEndToEnd : public ::testing::Test {
 protected:
  testsupport::TemporaryDirectory directory;
};

// Each run has a preprocessed text of its own and removes only what it made: two different
// scenes rendered at the same time in one folder each get their own picture and report.
TEST_F(RunFilesEndToEnd, ConcurrentRendersOfTwoScenesInOneFolderKeepTheirOwnFiles) {
  directory.write("rouge.art", kRedScene);
  directory.write("vert.art", kGreenScene);
  ASSERT_EQ(runRenderer("rouge").status, 0);
  ASSERT_EQ(runRenderer("vert").status, 0);
  const std::string redPicture = directory.read("rouge.kld");
  const std::string greenPicture = directory.read("vert.kld");
  ASSERT_NE(redPicture, greenPicture);
  const std::string redReport = reportWithoutTime(directory.read("rouge.rap"));
  const std::string greenReport = reportWithoutTime(directory.read("vert.rap"));
  ASSERT_TRUE(contains(redReport, "ROUGE\n")) << redReport;

  for (int pair = 0; pair < 30; ++pair) {
    SCOPED_TRACE(pair);
    for (const char* name : {"rouge.kld", "vert.kld", "rouge.rap", "vert.rap"}) std::filesystem::remove(name);
    const RunResult both = testsupport::runShellCommand(
        kRenderer + " rouge >rouge.out 2>&1 </dev/null & red=$!; " + kRenderer +
        " vert >vert.out 2>&1 </dev/null & green=$!; wait $red; r=$?; wait $green; echo $r $?");
    EXPECT_EQ(both.output, "0 0\n") << directory.read("rouge.out") << directory.read("vert.out");
    EXPECT_EQ(directory.read("rouge.kld"), redPicture);
    EXPECT_EQ(directory.read("vert.kld"), greenPicture);
    EXPECT_EQ(reportWithoutTime(directory.read("rouge.rap")), redReport);
    EXPECT_EQ(reportWithoutTime(directory.read("vert.rap")), greenReport);
  }
  // Nothing of either run stays behind.
  const std::set<std::string> expected = {"rouge.art", "vert.art", "rouge.kld", "vert.kld", "rouge.rap",
                                          "vert.rap",  "rouge.out", "vert.out", "temps.tmp"};
  EXPECT_EQ(namesIn(directory.path()), expected);
}

// A link in the way of a work file or a hand-over file never leads the renderer to write
// into the file it points to.
TEST_F(RunFilesEndToEnd, LinksNamedLikeTheRunsFilesLeaveTheirTargetsUntouched) {
  directory.write("rouge.art", kRedScene);
  directory.write("victim", "precious");
  for (const char* name : {"preproc", "temps.tmp", "gif.tmp"}) std::filesystem::create_symlink("victim", name);
  const RunResult run = runRenderer("-f 8 rouge");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(directory.read("victim"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink("preproc"));  // not the run's own: left alone
  EXPECT_FALSE(std::filesystem::is_symlink("temps.tmp"));
  EXPECT_FALSE(std::filesystem::is_symlink("gif.tmp"));
  EXPECT_EQ(directory.read("gif.tmp"), "ok");
  EXPECT_TRUE(directory.exists("rouge.gif"));
}

// The disk fills up during the export (no file may grow past 10 KB; the Targa needs 60 KB):
// no cut-short export exists afterwards, the native picture and the report are whole, the
// message has a line of its own and the run ends with the failure status.
TEST_F(RunFilesEndToEnd, AFullDiskDuringTheExportLeavesTheNativePictureWholeAndNoExport) {
  directory.write("gris.art",
                  "environnement { position_camera 0 -10 0 pointe_vers 0 0 0 orientation_z 0 0 1\n"
                  "  champ_visuel 40 resolution 200 100 facteur_proportionnel 2 fond 0.5 0.5 0.5 }\n");
  ASSERT_EQ(runRenderer("gris").status, 0);
  const std::string wholePicture = directory.read("gris.kld");
  ASSERT_GT(wholePicture.size(), 10u);
  std::filesystem::remove("gris.kld");

  const RunResult run = testsupport::runShellCommand("trap '' XFSZ; ulimit -f 20; " + kRenderer +
                                                     " -f 2 gris 2>&1 </dev/null");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "\nProblème : disque dur saturé.\n")) << run.output;
  EXPECT_FALSE(contains(run.output, "100%")) << run.output;
  EXPECT_EQ(directory.read("gris.kld"), wholePicture);
  EXPECT_TRUE(contains(directory.read("gris.rap"), "GRIS\n"));
  const std::set<std::string> expected = {"gris.art", "gris.kld", "gris.rap", "temps.tmp"};
  EXPECT_EQ(namesIn(directory.path()), expected);
}

}  // namespace
