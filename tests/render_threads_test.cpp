// The real renderer over the gallery: the same picture byte for byte whatever the number of
// threads, and a picture cut short (as a crash leaves it) continued with -c into the whole one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/testing.h"

namespace {

using testsupport::RunResult;

constexpr int kWidth = 96, kHeight = 60;
constexpr int kHeaderBytes = 10;

// The file up to the end of its first lines (each a list of 4-byte runs over the width).
std::string firstLines(const std::string& picture, int lines) {
  std::size_t at = kHeaderBytes;
  for (int line = 0; line < lines; ++line)
    for (int x = 0; x < kWidth && at < picture.size(); at += 4) x += static_cast<unsigned char>(picture[at]);
  return picture.substr(0, at);
}

// The gallery's scenes with the pictures and meshes they read, copied into the test's folder.
class GalleryRender : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(testsupport::sourceDir()) / "examples";
    for (const char* folder : {"scenes", "textures", "objets"})
      for (const fs::directory_entry& entry : fs::directory_iterator(examples / folder)) {
        fs::copy_file(entry.path(), fs::path(directory.path()) / entry.path().filename());
        if (entry.path().extension() == ".art") scenes.push_back(entry.path().stem().string());
      }
    std::sort(scenes.begin(), scenes.end());
    ASSERT_GE(scenes.size(), 8u);
  }

  // Renders the scene at 96 x 60 without preview or report; the native picture's bytes.
  std::string render(const std::string& scene, const std::string& options) {
    std::filesystem::remove(directory.path() + "/" + scene + ".kld");
    const RunResult run = testsupport::runShellCommand("env -u KALEID " KALEID_RENDERER_PATH " -v -r -i " +
                                                       std::to_string(kWidth) + " " + std::to_string(kHeight) + " " +
                                                       options + " " + scene + " 2>&1 </dev/null");
    EXPECT_EQ(run.status, 0) << scene << " " << options << "\n" << run.output;
    return directory.read(scene + ".kld");
  }

  // Cuts the whole picture after each count of lines and continues it with -c.
  void expectResumesToWhole(const std::string& scene, const std::string& options, const std::string& whole,
                            const std::vector<int>& cuts) {
    for (int kept : cuts) {
      directory.write(scene + ".kld", firstLines(whole, kept));
      const RunResult run = testsupport::runShellCommand("env -u KALEID " KALEID_RENDERER_PATH " -v -r -c -i " +
                                                         std::to_string(kWidth) + " " + std::to_string(kHeight) +
                                                         " " + options + " " + scene + " 2>&1 </dev/null");
      ASSERT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(directory.read(scene + ".kld"), whole) << scene << " " << options << ", " << kept << " lines kept";
    }
  }

  testsupport::TemporaryDirectory directory;
  std::vector<std::string> scenes;
};

TEST_F(GalleryRender, EveryThreadCountGivesTheSamePicture) {
  for (const std::string& scene : scenes) {
    const std::string one = render(scene, "-j 1");
    ASSERT_GT(one.size(), static_cast<std::size_t>(kHeaderBytes + kHeight * 4)) << scene;
    EXPECT_EQ(render(scene, "-j 4"), one) << scene;
    EXPECT_EQ(render(scene, ""), one) << scene;
  }
}

// brume draws at render time (depth of field among others): every line has its own stream.
TEST_F(GalleryRender, BrumeInEveryAntialiasingModeWhateverTheThreadCount) {
  for (const char* mode : {"1", "2", "3", "4"}) {
    const std::string one = render("brume", std::string("-a ") + mode + " -j 1");
    EXPECT_EQ(render("brume", std::string("-a ") + mode + " -j 4"), one) << mode;
    EXPECT_EQ(render("brume", std::string("-a ") + mode), one) << mode;
  }
}

TEST_F(GalleryRender, APictureCutShortContinuesIntoTheWholeOne) {
  for (const std::string& scene : scenes) {
    const std::string whole = render(scene, "");
    expectResumesToWhole(scene, "", whole, {0, 29});
  }
  // Inside and at the edge of rapide's bands of six lines, and of recursif's units of four.
  for (const char* mode : {"2", "3", "4"}) {
    const std::string options = std::string("-a ") + mode;
    const std::string whole = render("brume", options);
    expectResumesToWhole("brume", options, whole, {6, 9, 13});
  }
}

}  // namespace
