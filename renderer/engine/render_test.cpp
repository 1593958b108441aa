#include "renderer/engine/render.h"

#include <gtest/gtest.h>

#include "platform/textscreen.h"
#include "renderer/engine/preview.h"
#include "renderer/engine/render_testing.h"

namespace {

using renderfixture::Kind;
using renderfixture::makeScene;
using renderfixture::pixelAt;
using renderfixture::readPicture;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { renderfixture::startScriptedRun(); }
  testsupport::TemporaryDirectory directory;
};

const std::vector<std::uint8_t> kBackground = {0, 0, 127};

TEST_F(RenderTest, LitSphereThroughTheEngine) {
  auto tiny = makeScene(Kind::Shaded, 24, 18);
  tiny->render("tiny.kld", kAntialiasNone);
  renderfixture::PictureLines picture = readPicture("tiny.kld");
  EXPECT_EQ(picture.header.width, 24);
  EXPECT_EQ(picture.header.height, 18);
  EXPECT_EQ(picture.header.firstLine, 0);
  EXPECT_EQ(picture.header.endLine, 18);
  ASSERT_EQ(picture.wholeLines, 18);
  EXPECT_EQ(pixelAt(picture, 0, 0), kBackground);
  EXPECT_EQ(pixelAt(picture, 23, 17), kBackground);
  std::vector<std::uint8_t> centre = pixelAt(picture, 12, 9);
  EXPECT_NE(centre, kBackground);
  EXPECT_GT(centre[0], centre[2]);  // the sphere is red
  // The light is up and to the left: that side of the sphere is brighter.
  EXPECT_GT(pixelAt(picture, 9, 7)[0], pixelAt(picture, 15, 11)[0]);
  EXPECT_EQ(tiny->engine.statistics.raysTraced - tiny->engine.statistics.reflectionRays -
                tiny->engine.statistics.refractionRays,
            24u * 18u);
}

TEST_F(RenderTest, EmptyLineRangeStillWritesTheHeader) {
  auto tiny = makeScene(Kind::Shaded, 24, 18);
  tiny->scene.environment.firstLine = 5;
  tiny->scene.environment.lastLine = 5;
  tiny->render("empty.kld", kAntialiasNone);
  EXPECT_EQ(directory.read("empty.kld"), std::string("\0\x18\0\x12\0\x05\0\x05\0\x18", 10));
  EXPECT_EQ(tiny->engine.statistics.raysTraced, 0u);
}

TEST_F(RenderTest, LineRangeIsKeptInsideThePicture) {
  auto tiny = makeScene(Kind::Flat, 12, 10);
  tiny->scene.environment.firstLine = -3;
  tiny->scene.environment.lastLine = 40;
  tiny->render("range.kld", kAntialiasNone);
  renderfixture::PictureLines picture = readPicture("range.kld");
  EXPECT_EQ(picture.header.firstLine, 0);
  EXPECT_EQ(picture.header.endLine, 10);
  EXPECT_EQ(picture.wholeLines, 10);
  EXPECT_EQ(tiny->engine.statistics.raysTraced, 120u);
}

TEST_F(RenderTest, JitterDrawsTwoNumbersPerSampleAndNoneWithout) {
  auto tiny = makeScene(Kind::Flat, 10, 6);
  tiny->engine.random.seed = 99;
  tiny->render("sharp.kld", kAntialiasNone);
  EXPECT_EQ(tiny->engine.random.seed, 99u);
  tiny->scene.environment.artefact = 1;
  RandomGenerator expected;
  expected.seed = 99;
  for (int draw = 0; draw < 2 * 10 * 6; ++draw) expected.next();
  tiny->engine.random.seed = 99;
  tiny->render("jitter.kld", kAntialiasNone);
  EXPECT_EQ(tiny->engine.random.seed, expected.seed);
  // Inside the flat sphere a jittered sample still lands on the sphere.
  EXPECT_EQ(pixelAt(readPicture("jitter.kld"), 5, 3), pixelAt(readPicture("sharp.kld"), 5, 3));
}

TEST_F(RenderTest, BrightColoursAreClampedToFullIntensity) {
  auto tiny = makeScene(Kind::Flat, 8, 6);
  tiny->material.ambient = {2.5, 1.0, 0.5};
  tiny->render("bright.kld", kAntialiasNone);
  EXPECT_EQ(pixelAt(readPicture("bright.kld"), 4, 3), (std::vector<std::uint8_t>{255, 255, 127}));
}

TEST_F(RenderTest, DepthOfFieldTracesTheLensCountPerPixel) {
  const struct {
    int quantity;
    unsigned raysPerPixel;
  } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}};
  for (const auto& c : cases) {
    auto tiny = makeScene(Kind::Flat, 8, 6);
    tiny->scene.environment.aperture = 0.2;
    tiny->scene.environment.focalDistance = 5;
    tiny->scene.environment.quantity = static_cast<std::int16_t>(c.quantity);
    tiny->render("lens.kld", kAntialiasNone);
    EXPECT_EQ(tiny->engine.statistics.raysTraced, c.raysPerPixel * 48u) << c.quantity;
    EXPECT_EQ(readPicture("lens.kld").wholeLines, 6);
  }
}

TEST_F(RenderTest, DepthOfFieldBlursTheEdgeButNotTheFocusedCentre) {
  auto sharp = makeScene(Kind::Flat, 24, 18);
  sharp->render("sharp.kld", kAntialiasNone);
  auto blurred = makeScene(Kind::Flat, 24, 18);
  blurred->scene.environment.aperture = 0.6;
  blurred->scene.environment.focalDistance = 3.5;  // the sphere's front
  blurred->scene.environment.quantity = 16;
  blurred->scene.environment.aimedPoint = {0, 0, 0};
  blurred->render("blur.kld", kAntialiasNone);
  renderfixture::PictureLines a = readPicture("sharp.kld"), b = readPicture("blur.kld");
  EXPECT_EQ(pixelAt(a, 12, 9), pixelAt(b, 12, 9));
  int mixed = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 24; ++x) {
      std::vector<std::uint8_t> pixel = pixelAt(b, x, y);
      mixed += pixel != kBackground && pixel != pixelAt(a, 12, 9);
    }
  EXPECT_GT(mixed, 0);  // edge pixels mix the sphere with the background
}

TEST_F(RenderTest, UnknownModeRendersNothingButClosesThePicture) {
  auto tiny = makeScene(Kind::Flat, 8, 6);
  tiny->render("none.kld", 7);
  EXPECT_EQ(directory.read("none.kld").size(), 10u);
}

TEST_F(RenderTest, WithoutPreviewEveryLinePrintsItsProgress) {
  currentRun().options.showPreview = 0;
  platform::vgaTextMode();
  platform::clearConsoleTranscript();
  auto tiny = makeScene(Kind::Flat, 8, 4);
  tiny->render("text.kld", kAntialiasNone);
  EXPECT_EQ(platform::consoleTranscript(),
            "\n\nLigne 1/4 (25% effectués)\rLigne 2/4 (50% effectués)\r"
            "Ligne 3/4 (75% effectués)\rLigne 4/4 (100% effectués)\r");
  EXPECT_FALSE(platform::vgaInGraphicsMode());
}

TEST_F(RenderTest, PreviewShowsThePixelsOverTheFrame) {
  auto tiny = makeScene(Kind::Flat, 24, 18);
  tiny->render("shown.kld", kAntialiasNone);
  EXPECT_TRUE(platform::vgaInGraphicsMode());
  // The frame's corner became the blue background (blue level 2 of the cube).
  EXPECT_EQ(platform::vgaPixel(0, 0), 2);
  // The sphere's orange: red level 7, green level 4, no blue.
  EXPECT_EQ(platform::vgaPixel(12, 9) & 0b11100000, 7 << 5);
  EXPECT_EQ(platform::vgaPixel(30, 30), 0);
}

TEST_F(RenderTest, PreviewKindDoesNotChangeThePicture) {
  auto colour = makeScene(Kind::Shaded, 20, 12);
  colour->render("colour.kld", kAntialiasRecursive);
  currentRun().options.colourPreview = 0;
  auto grey = makeScene(Kind::Shaded, 20, 12);
  grey->render("grey.kld", kAntialiasRecursive);
  currentRun().options.showPreview = 0;
  auto text = makeScene(Kind::Shaded, 20, 12);
  text->render("text.kld", kAntialiasRecursive);
  EXPECT_EQ(directory.read("grey.kld"), directory.read("colour.kld"));
  EXPECT_EQ(directory.read("text.kld"), directory.read("colour.kld"));
}

struct StopCase {
  int mode;
  long stopAtPoll;
  int linesBeforeStop;
};

// A key stops the render between two lines; the run with the resume option finishes the
// same picture, byte for byte.
TEST_F(RenderTest, StoppedRenderResumesToTheSamePicture) {
  const StopCase cases[] = {
      // The key arrives at the given poll (the first poll is 1).
      {kAntialiasNone, 6, 5},
      {kAntialiasCareful, 6, 4},  // the first pass only samples the row above line 0
      {kAntialiasRecursive, 8, 7},
      {kAntialiasNone, 1, 0},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.mode);
    renderfixture::startScriptedRun();
    auto whole = makeScene(Kind::Shaded, 20, 12);
    whole->render("whole.kld", c.mode);

    renderfixture::startScriptedRun();
    platform::scriptKey(27, c.stopAtPoll);
    auto first = makeScene(Kind::Shaded, 20, 12);
    first->render("parts.kld", c.mode);
    EXPECT_EQ(readPicture("parts.kld").wholeLines, c.linesBeforeStop);
    EXPECT_TRUE(platform::keyPending());  // the key is left for the run sequence
    EXPECT_EQ(platform::readKey(), 27);

    renderfixture::startScriptedRun();
    currentRun().options.resumeRender = 1;
    auto second = makeScene(Kind::Shaded, 20, 12);
    second->render("parts.kld", c.mode);
    EXPECT_EQ(second->scene.environment.firstLine, c.linesBeforeStop);
    EXPECT_EQ(directory.read("parts.kld"), directory.read("whole.kld"));
    // The lines found in the file were shown again over the preview's frame.
    EXPECT_EQ(platform::vgaPixel(0, 0), 2);
  }
}

}  // namespace
