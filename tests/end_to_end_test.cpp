// Runs the real renderer in a fresh directory, its output read through a pipe as a user
// would see it with `KALEID.386 scene 2>&1 | cat`.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

struct RunResult {
  int status = -1;
  std::string output;
};

constexpr char kStatusMark[] = "\n@status ";

// The shell reports the status after the output, so no wait status needs decoding here.
RunResult runRenderer(const std::string& arguments) {
  const std::string command =
      "env -u KALEID " KALEID_RENDERER_PATH " " + arguments + " 2>&1 </dev/null; printf '" + kStatusMark + "%d' $?";
  RunResult result;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
  pclose(pipe);
  const std::size_t mark = result.output.rfind(kStatusMark);
  if (mark == std::string::npos) return result;
  result.status = std::atoi(result.output.c_str() + mark + std::strlen(kStatusMark));
  result.output.resize(mark);
  return result;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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
  EXPECT_TRUE(contains(run.output, "Erreur ligne 2 :\nNombre attendu introuvable.\n...bloqué sur 'bizarre'"))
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

TEST_F(EndToEnd, OverlongSceneNameIsRefusedInOrder) {
  const RunResult run = runRenderer(std::string(90, 'n'));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "trop long")) << run.output;
}

}  // namespace
