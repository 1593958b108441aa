/*
 * Renders tiny scenes through the whole engine and checks what comes out: the native picture file,
 * the ray counters, the console text and the VGA pixels. makeScene builds a scene that a test may
 * alter before render writes the named file, which is then decoded by readPicture or compared as
 * raw bytes through the directory. Run options are set on currentRun() and have to be in place
 * before render is called. The later tests rest on one property, that the picture's bytes do not
 * depend on thread count, interruption or line range.
 */
#include "renderer/engine/render.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/textscreen.h"
#include "renderer/engine/preview.h"
#include "renderer/engine/render_testing.h"

namespace renderer {

namespace {

using renderfixture::Kind;
using renderfixture::makeScene;
using renderfixture::pixelAt;
using renderfixture::readPicture;

// GoogleTest builds a new fixture for each test, so each has its own directory object, constructed
// before SetUp runs.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { renderfixture::startScriptedRun(); }
  testsupport::TemporaryDirectory directory;
};

// Blue 127 is also what the preview tests below rely on: (127 + 42) / 84 = 2, the cube's blue
// level 2.
const std::vector<std::uint8_t> kBackground = {0, 0, 127};

TEST(RenderThreads, CountIsTheOptionOrOnePerUsableProcessor) {
  EXPECT_EQ(renderThreadCount(3), 3);
  EXPECT_EQ(renderThreadCount(1), 1);
  // The expected value is not clamped, so this check and the next hold on machines with 1 to 256
  // usable processors.
  EXPECT_EQ(renderThreadCount(0), platform::usableProcessorCount());
  EXPECT_EQ(renderThreadCount(-5), platform::usableProcessorCount());
  EXPECT_EQ(renderThreadCount(100000), 256);
}

TEST_F(RenderTest, LitSphereThroughTheEngine) {
  auto tiny = makeScene(Kind::Shaded, 24, 18);
  tiny->render("tiny.kld", kAntialiasNone);
  renderfixture::PictureLines picture = readPicture("tiny.kld");
  EXPECT_EQ(picture.header.width, 24);
  EXPECT_EQ(picture.header.height, 18);
  EXPECT_EQ(picture.header.firstLine, 0);
  EXPECT_EQ(picture.header.endLine, 18);
  // An assertion rather than an expectation, because the pixel lookups below need all the lines to
  // be there.
  ASSERT_EQ(picture.wholeLines, 18);
  EXPECT_EQ(pixelAt(picture, 0, 0), kBackground);
  EXPECT_EQ(pixelAt(picture, 23, 17), kBackground);
  std::vector<std::uint8_t> centre = pixelAt(picture, 12, 9);
  EXPECT_NE(centre, kBackground);
  EXPECT_GT(centre[0], centre[2]);  // the sphere is red
  // The light is up and to the left: that side of the sphere is brighter.
  EXPECT_GT(pixelAt(picture, 9, 7)[0], pixelAt(picture, 15, 11)[0]);
  // raysTraced includes the reflected and refracted rays; taking them away leaves one camera ray
  // per pixel, 24 * 18 = 432.
  EXPECT_EQ(tiny->engine.statistics.raysTraced - tiny->engine.statistics.reflectionRays -
                tiny->engine.statistics.refractionRays,
            24u * 18u);
}

TEST_F(RenderTest, EmptyLineRangeStillWritesTheHeader) {
  auto tiny = makeScene(Kind::Shaded, 24, 18);
  // First and end line are equal, so there is no line to trace, yet the picture is still opened
  // and closed and its header must be on disk.
  tiny->scene.environment.firstLine = 5;
  tiny->scene.environment.lastLine = 5;
  tiny->render("empty.kld", kAntialiasNone);
  // The explicit length is needed because the header contains zero bytes: built from the literal
  // alone, the string would end at its very first character.
  EXPECT_EQ(directory.read("empty.kld"), std::string("\0\x18\0\x12\0\x05\0\x05\0\x18", 10));
  EXPECT_EQ(tiny->engine.statistics.raysTraced, 0u);
}

TEST_F(RenderTest, LineRangeIsKeptInsideThePicture) {
  auto tiny = makeScene(Kind::Flat, 12, 10);
  // renderPicture raises -3 to 0 and lowers 40 to the height 10 before it opens the picture, so
  // the header already holds the corrected range. The flat scene sends no secondary rays, which
  // leaves 12 * 10 = 120.
  tiny->scene.environment.firstLine = -3;
  tiny->scene.environment.lastLine = 40;
  tiny->render("range.kld", kAntialiasNone);
  renderfixture::PictureLines picture = readPicture("range.kld");
  EXPECT_EQ(picture.header.firstLine, 0);
  EXPECT_EQ(picture.header.endLine, 10);
  EXPECT_EQ(picture.wholeLines, 10);
  EXPECT_EQ(tiny->engine.statistics.raysTraced, 120u);
}

TEST_F(RenderTest, JitterMovesTheSamplesWhateverTheGeneratorHeldBefore) {
  auto sharp = makeScene(Kind::Flat, 24, 18);
  sharp->render("sharp.kld", kAntialiasNone);
  auto jittered = makeScene(Kind::Flat, 24, 18);
  jittered->scene.environment.artefact = 1;
  // The two jittered scenes start from different seeds. beginUnit replaces engine.random with a
  // generator made from runSeed and the line, so neither value may show in the file.
  jittered->engine.random.seed = 99;
  jittered->render("jitter.kld", kAntialiasNone);
  auto again = makeScene(Kind::Flat, 24, 18);
  again->scene.environment.artefact = 1;
  again->engine.random.seed = 12345;
  again->render("again.kld", kAntialiasNone);
  // Each line draws from its own stream: what the generator held before does not matter.
  EXPECT_EQ(directory.read("again.kld"), directory.read("jitter.kld"));
  renderfixture::PictureLines a = readPicture("sharp.kld"), b = readPicture("jitter.kld");
  // Inside the flat sphere a jittered sample still lands on the sphere; on its edge some move off.
  EXPECT_EQ(pixelAt(b, 12, 9), pixelAt(a, 12, 9));
  int moved = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 24; ++x) moved += pixelAt(a, x, y) != pixelAt(b, x, y);
  // The lower bound proves that the jitter has an effect at all; the upper one, 108 of 432 pixels,
  // that it stays confined to a small part of the picture.
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 24 * 18 / 4);
}

TEST_F(RenderTest, BrightColoursAreClampedToFullIntensity) {
  auto tiny = makeScene(Kind::Flat, 8, 6);
  tiny->material.ambient = {2.5, 1.0, 0.5};
  tiny->render("bright.kld", kAntialiasNone);
  // Red 2.5 is cut to 1 and gives 255, while blue 0.5 gives 127 because 127.5 is truncated, not
  // rounded.
  EXPECT_EQ(pixelAt(readPicture("bright.kld"), 4, 3), (std::vector<std::uint8_t>{255, 255, 127}));
}

TEST_F(RenderTest, DepthOfFieldTracesTheLensCountPerPixel) {
  const struct {
    int quantity;
    unsigned raysPerPixel;
  } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}};
  // A quantity of 0 or less still traces one ray per pixel. With 8 * 6 = 48 pixels, quantity 3
  // gives 144 rays and -4 gives 48.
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
  // The sphere has one flat colour, so lens rays that all hit it average to exactly the sharp
  // pixel.
  EXPECT_EQ(pixelAt(a, 12, 9), pixelAt(b, 12, 9));
  int mixed = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 24; ++x) {
      std::vector<std::uint8_t> pixel = pixelAt(b, x, y);
      // Counts pixels that are neither pure background nor pure sphere. In a flat scene only an
      // average over both can give such a colour.
      mixed += pixel != kBackground && pixel != pixelAt(a, 12, 9);
    }
  EXPECT_GT(mixed, 0);  // edge pixels mix the sphere with the background
}

TEST_F(RenderTest, UnknownModeRendersNothingButClosesThePicture) {
  auto tiny = makeScene(Kind::Flat, 8, 6);
  // No pixel loop belongs to mode 7, so renderPicture goes straight from opening the picture to
  // closing it and the file holds its 10 header bytes alone.
  tiny->render("none.kld", 7);
  EXPECT_EQ(directory.read("none.kld").size(), 10u);
}

TEST_F(RenderTest, WithoutPreviewEveryLinePrintsItsProgress) {
  currentRun().options.showPreview = 0;
  // previewBegin does not leave graphics mode by itself, so text mode is set first for the last
  // check to mean something.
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
  // Error diffusion changes only the preview's own rows, never the colours stored in the picture,
  // so the three ways of showing progress must give equal files.
  EXPECT_EQ(directory.read("grey.kld"), directory.read("colour.kld"));
  EXPECT_EQ(directory.read("text.kld"), directory.read("colour.kld"));
}

// One interrupted render: the key poll at which the key turns up, and the whole lines the file
// must then hold. Without anti-aliasing the poll comes before each line, so poll 6 leaves 5 lines
// and poll 1 leaves none.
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
      {kAntialiasFast, 2, 6},  // a band of six lines at a time
      {kAntialiasNone, 1, 0},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.mode);
    renderfixture::startScriptedRun();
    auto whole = makeScene(Kind::Shaded, 20, 12);
    whole->render("whole.kld", c.mode);

    renderfixture::startScriptedRun();
    // Scripted only after the whole render is done, so that the key stops the partial render and
    // not the reference.
    platform::scriptKey(27, c.stopAtPoll);
    auto first = makeScene(Kind::Shaded, 20, 12);
    first->render("parts.kld", c.mode);
    EXPECT_EQ(readPicture("parts.kld").wholeLines, c.linesBeforeStop);
    EXPECT_TRUE(platform::keyPending());  // the key is left for the run sequence
    EXPECT_EQ(platform::readKey(), 27);

    renderfixture::startScriptedRun();
    currentRun().options.resumeRender = 1;
    // A new scene is needed because the stopped render has already changed its engine's counters
    // and may have changed its environment.
    auto second = makeScene(Kind::Shaded, 20, 12);
    second->render("parts.kld", c.mode);
    // Opening the picture for resuming moves the environment's first line to the first missing
    // one. When the key came at poll 1 the file has only a header and this is 0.
    EXPECT_EQ(second->scene.environment.firstLine, c.linesBeforeStop);
    EXPECT_EQ(directory.read("parts.kld"), directory.read("whole.kld"));
    // The lines found in the file were shown again over the preview's frame.
    EXPECT_EQ(platform::vgaPixel(0, 0), 2);
  }
}

// A scene that draws at render time on every path: jittered samples, an open lens, an
// imperfect surface, a bulb.
std::unique_ptr<renderfixture::TinyScene> drawingScene(int mode) {
  // Each call builds a new scene, so a render cannot inherit the line range or counters that an
  // earlier one left behind.
  auto tiny = makeScene(Kind::Shaded, 26, 20);
  Environment& environment = tiny->scene.environment;
  environment.antialias = mode;
  environment.artefact = 1;
  environment.aperture = 0.15;
  environment.focalDistance = 4;
  environment.quantity = 2;
  tiny->material.imperfection = 0.2;
  tiny->light.kind = kLightBulb;
  tiny->light.radius = 2;
  tiny->light.quantity = 3;
  return tiny;
}

constexpr int kEveryMode[] = {kAntialiasNone, kAntialiasCareful, kAntialiasFast, kAntialiasRecursive};

TEST_F(RenderTest, RenderTimeDrawsGiveTheSamePictureWhateverTheThreadCount) {
  for (int mode : kEveryMode) {
    SCOPED_TRACE(mode);
    // The single-threaded picture is the reference for the other thread counts.
    currentRun().options.threadCount = 1;
    drawingScene(mode)->render("one.kld", mode);
    std::string pictures[3];
    // runUnits lowers a count to the number of units when a mode cuts the picture into fewer.
    const int counts[] = {2, 5, 0};  // 0: one per processor
    for (int k = 0; k < 3; ++k) {
      currentRun().options.threadCount = counts[k];
      auto tiny = drawingScene(mode);
      // A different starting seed per run also shows that the generator's earlier state does not
      // reach the picture.
      tiny->engine.random.seed = 777u + static_cast<unsigned>(k);
      tiny->render("many.kld", mode);
      EXPECT_EQ(directory.read("many.kld"), directory.read("one.kld")) << counts[k];
    }
  }
}

// The file after its header and the given number of lines (runs of 4 bytes adding up to the
// width on each line).
std::string firstLinesOf(const std::string& file, int width, int lines) {
  std::size_t at = kNativeHeaderSize;
  // The first byte of a run is its pixel count, so x advances by it while at moves on 4 bytes. At
  // width 26, runs of 20 and 6 make a line of 8 bytes. On a file that is too short, file.at throws
  // instead of reading past the end.
  for (int line = 0; line < lines; ++line)
    for (int x = 0; x < width; at += 4) x += static_cast<unsigned char>(file.at(at));
  return file.substr(0, at);
}

TEST_F(RenderTest, APictureCutShortAnywhereResumesToTheWholeOne) {
  for (int mode : kEveryMode) {
    drawingScene(mode)->render("whole.kld", mode);
    const std::string whole = directory.read("whole.kld");
    // Inside and at the edge of rapide's bands and recursif's units of four lines.
    for (int kept : {0, 1, 4, 6, 8, 11, 12, 19}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << kept << " lines kept");
      // Written again for each length, because the resumed render completes the file. With 0 lines
      // kept it consists of the header alone.
      directory.write("cut.kld", firstLinesOf(whole, 26, kept));
      currentRun().options.resumeRender = 1;
      auto resumed = drawingScene(mode);
      resumed->render("cut.kld", mode);
      // Switched off before the next mode renders whole.kld; otherwise that render would try to
      // continue the finished picture of the mode before.
      currentRun().options.resumeRender = 0;
      EXPECT_EQ(directory.read("cut.kld"), whole);
    }
  }
}

// The ranges begin inside units as well as on their edges: for kAntialiasRecursive, with units of
// four lines, 5 lies inside one and 8 starts one. For kAntialiasFast both starts, 6 and 12, fall
// on its six-line bands.
TEST_F(RenderTest, ALineRangeGivesTheLinesOfTheWholePicture) {
  const struct {
    int mode;
    int first, end;
  } cases[] = {
      {kAntialiasNone, 5, 13},      {kAntialiasCareful, 5, 13}, {kAntialiasCareful, 0, 7},
      {kAntialiasFast, 6, 20},      {kAntialiasFast, 12, 17},   {kAntialiasRecursive, 5, 13},
      {kAntialiasRecursive, 8, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", lines " << c.first << " .. " << c.end);
    drawingScene(c.mode)->render("whole.kld", c.mode);
    auto part = drawingScene(c.mode);
    part->scene.environment.firstLine = c.first;
    part->scene.environment.lastLine = c.end;
    part->render("part.kld", c.mode);
    renderfixture::PictureLines whole = readPicture("whole.kld"), lines = readPicture("part.kld");
    ASSERT_EQ(lines.wholeLines, c.end - c.first);
    for (int y = c.first; y < c.end; ++y)
      EXPECT_EQ(lines.lines[static_cast<std::size_t>(y - c.first)], whole.lines[static_cast<std::size_t>(y)]) << y;
  }
}

}  // namespace

}  // namespace renderer
