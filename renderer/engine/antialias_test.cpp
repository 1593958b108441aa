#include "renderer/engine/antialias.h"

#include <set>

#include <gtest/gtest.h>

#include "renderer/engine/render_testing.h"

namespace renderer {

namespace {

using renderfixture::Kind;
using renderfixture::makeScene;
using renderfixture::pixelAt;
using renderfixture::readPicture;

class AntialiasTest : public ::testing::Test {
 protected:
  void SetUp() override { renderfixture::startScriptedRun(); }
  testsupport::TemporaryDirectory directory;
};

unsigned raysTraced(const renderfixture::TinyScene& scene) { return scene.engine.statistics.raysTraced; }

// Pixels that are neither of the flat scene's two colours: mixes made at the edge.
int mixedPixels(const renderfixture::PictureLines& picture) {
  const std::vector<std::uint8_t> background = {0, 0, 127}, sphere = {255, 127, 0};
  int mixed = 0;
  for (std::size_t y = 0; y < picture.lines.size(); ++y)
    for (int x = 0; x < picture.header.width; ++x) {
      std::vector<std::uint8_t> pixel = pixelAt(picture, x, static_cast<int>(y));
      mixed += pixel != background && pixel != sphere;
    }
  return mixed;
}

// Samples searched ahead of their shading (a cloud of spheres in the search tree) give what the
// same samples traced one by one give: rapide with no quadrant smooth gives every pixel its
// own centre sample, and recursif with no corner differing gives every pixel the mean of its
// four corners. Odd sizes leave part blocks and part packets at the right edge.
TEST_F(AntialiasTest, SamplesSearchedAheadGiveTheSamplesTracedAlone) {
  const int width = 43, lines = 31;
  auto rapide = makeScene(Kind::Cloud, width, lines);
  ASSERT_NE(rapide->scene.searchTree, nullptr);
  rapide->scene.environment.threshold = -1;
  rapide->render("rapide.kld", kAntialiasFast);
  auto recursif = makeScene(Kind::Cloud, width, lines);
  recursif->scene.environment.threshold = 256;
  recursif->render("recursif.kld", kAntialiasRecursive);
  const renderfixture::PictureLines rapidePicture = readPicture("rapide.kld");
  const renderfixture::PictureLines recursifPicture = readPicture("recursif.kld");
  ASSERT_EQ(rapidePicture.wholeLines, lines);
  ASSERT_EQ(recursifPicture.wholeLines, lines);

  auto alone = makeScene(Kind::Cloud, width, lines);
  CameraFrame frame = deriveCameraFrame(alone->scene.environment, width, lines);
  const auto sampleBytes = [&](double x, double y) {
    Color colour;
    samplePixel(alone->engine, frame, x, y, colour);
    return std::vector<int>{colourByte(colour.red), colourByte(colour.green), colourByte(colour.blue)};
  };
  int differing = 0;
  for (int y = 0; y < lines; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::vector<int> centre = sampleBytes(x + 0.5, y + 0.5);
      const std::vector<std::uint8_t> traced = pixelAt(rapidePicture, x, y);
      for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(traced[channel], centre[channel]) << x << ", " << y;
      const std::vector<int> corners[4] = {sampleBytes(x, y), sampleBytes(x + 1, y), sampleBytes(x, y + 1),
                                           sampleBytes(x + 1, y + 1)};
      const std::vector<std::uint8_t> mean = pixelAt(recursifPicture, x, y);
      for (int channel = 0; channel < 3; ++channel) {
        const int sum = corners[0][channel] + corners[1][channel] + corners[2][channel] + corners[3][channel];
        EXPECT_EQ(mean[channel], sum / 4) << x << ", " << y;
      }
      differing += corners[0] != corners[3];
    }
  }
  // The cloud's edges cross the picture: its pixels are not all alike.
  EXPECT_GT(differing, width * lines / 10);
}

// Jittered samples searched ahead, their positions drawn ahead from the line's generator, give
// the samples drawn and traced in turn: whether the shading draws nothing (the positions drawn
// ahead are the very ones) or draws on every hit (imperfection: the row goes on one by one).
TEST_F(AntialiasTest, JitteredSamplesSearchedAheadGiveTheSamplesDrawnInTurn) {
  const int width = 37, lines = 9;
  for (const double imperfection : {0.0, 0.2}) {
    auto jittered = makeScene(Kind::Cloud, width, lines);
    jittered->scene.environment.artefact = 1;
    jittered->material.imperfection = imperfection;
    jittered->render("artefact.kld", kAntialiasNone);
    const renderfixture::PictureLines picture = readPicture("artefact.kld");
    ASSERT_EQ(picture.wholeLines, lines);

    auto alone = makeScene(Kind::Cloud, width, lines);
    alone->material.imperfection = imperfection;
    CameraFrame frame = deriveCameraFrame(alone->scene.environment, width, lines);
    int offCentre = 0;
    for (int y = 0; y < lines; ++y) {
      beginUnit(alone->engine, y);
      RandomGenerator& random = alone->engine.random;
      for (int x = 0; x < width; ++x) {
        const double sampleX = x + unitRandom(random);
        const double sampleY = y + unitRandom(random);
        Color colour;
        samplePixel(alone->engine, frame, sampleX, sampleY, colour);
        const std::vector<std::uint8_t> traced = pixelAt(picture, x, y);
        EXPECT_EQ(traced[0], colourByte(colour.red)) << imperfection << ": " << x << ", " << y;
        EXPECT_EQ(traced[1], colourByte(colour.green));
        EXPECT_EQ(traced[2], colourByte(colour.blue));
        // The centre's own draws are not the line's.
        const RandomGenerator kept = random;
        Color centre;
        samplePixel(alone->engine, frame, x + 0.5, y + 0.5, centre);
        offCentre += colourByte(centre.red) != colourByte(colour.red);
        random = kept;
      }
    }
    // The jitter shows: some pixels differ from their centre sample.
    EXPECT_GT(offCentre, 0);
  }
}

TEST(SimilarWithinThresholdTest, BoundsAreInclusive) {
  const struct {
    int a, b, threshold, similar;
  } cases[] = {{10, 18, 8, 1}, {18, 10, 8, 1}, {10, 19, 8, 0}, {19, 10, 8, 0},
               {5, 5, 0, 1},   {5, 6, 0, 0},   {0, 255, 255, 1}, {255, 0, 254, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(similarWithinThreshold(c.a, c.b, c.threshold), c.similar) << c.a << " " << c.b;
}

TEST_F(AntialiasTest, FlatSceneGivesTheSamePictureInEveryMode) {
  auto plain = makeScene(Kind::Empty, 20, 14);
  plain->render("nul.kld", kAntialiasNone);
  const std::string expected = directory.read("nul.kld");
  for (int mode : {kAntialiasCareful, kAntialiasFast, kAntialiasRecursive}) {
    auto flat = makeScene(Kind::Empty, 20, 14);
    flat->render("mode.kld", mode);
    EXPECT_EQ(directory.read("mode.kld"), expected) << mode;
  }
}

TEST_F(AntialiasTest, SoigneSamplesOneRowMoreThanItWritesAndBlursTheEdge) {
  auto nul = makeScene(Kind::Flat, 24, 18);
  nul->render("nul.kld", kAntialiasNone);
  EXPECT_EQ(mixedPixels(readPicture("nul.kld")), 0);

  auto soigne = makeScene(Kind::Flat, 24, 18);
  soigne->render("soigne.kld", kAntialiasCareful);
  EXPECT_EQ(raysTraced(*soigne), 25u * 19u);
  renderfixture::PictureLines picture = readPicture("soigne.kld");
  EXPECT_EQ(picture.wholeLines, 18);
  EXPECT_GT(mixedPixels(picture), 0);
  // Away from the edge nothing changes.
  EXPECT_EQ(pixelAt(picture, 12, 9), pixelAt(readPicture("nul.kld"), 12, 9));
  EXPECT_EQ(pixelAt(picture, 1, 1), pixelAt(readPicture("nul.kld"), 1, 1));
}

TEST_F(AntialiasTest, SoigneSpreadsAPixelOverTwoInEachDirection) {
  // A sphere so small that it covers the sample of a single cell, (5, 3).
  auto scene = makeScene(Kind::Empty, 12, 8);
  Material dot;
  dot.ambient = {1, 1, 1};
  Placing placing;
  placing.currentMaterial = &dot;
  CameraFrame frame = deriveCameraFrame(scene->scene.environment, 12, 8);
  Ray through = primaryRay(frame, 5.5, 3.5);
  linkObject(scene->scene, createSphere(placing, through.origin + through.direction * 5, 0.02, 0));
  buildEnvelopeTree(scene->scene);
  scene->render("dot.kld", kAntialiasCareful);
  renderfixture::PictureLines picture = readPicture("dot.kld");
  std::set<std::pair<int, int>> touched;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x)
      if (pixelAt(picture, x, y) != std::vector<std::uint8_t>{0, 0, 127}) touched.insert({x, y});
  // Sample row 3 feeds lines 3 and 4; sample column 5 feeds pixels 4 and 5.
  EXPECT_EQ(touched, (std::set<std::pair<int, int>>{{4, 3}, {5, 3}, {4, 4}, {5, 4}}));
  std::vector<std::uint8_t> quarter = pixelAt(picture, 4, 3);
  EXPECT_EQ(quarter[0], (255 + 0 + 0 + 0) >> 2);
  EXPECT_EQ(quarter[2], (255 + 3 * 127) >> 2);
}

// Probes of a flat band: corners of every block on rows 0 and 6, and the block centres. A band
// traces its row 0 probes again rather than waiting for the band above, which gives that row.
unsigned flatRapideRays(int width, int bands) {
  unsigned blocks = static_cast<unsigned>((width + 5) / 6);
  return static_cast<unsigned>(bands) * (2 * (blocks + 1) + blocks);
}

TEST_F(AntialiasTest, RapideTracesOnlyProbesOnAFlatPicture) {
  auto flat = makeScene(Kind::Empty, 24, 18);
  flat->render("flat.kld", kAntialiasFast);
  EXPECT_EQ(raysTraced(*flat), flatRapideRays(24, 3));
  EXPECT_EQ(readPicture("flat.kld").wholeLines, 18);
}

TEST_F(AntialiasTest, RapideTracesTheQuadrantsAnEdgeCrosses) {
  auto nul = makeScene(Kind::Flat, 24, 18);
  nul->render("nul.kld", kAntialiasNone);
  auto rapide = makeScene(Kind::Flat, 24, 18);
  rapide->render("rapide.kld", kAntialiasFast);
  EXPECT_GT(raysTraced(*rapide), flatRapideRays(24, 3));
  EXPECT_LT(raysTraced(*rapide), 24u * 18u);
  renderfixture::PictureLines a = readPicture("nul.kld"), b = readPicture("rapide.kld");
  ASSERT_EQ(b.wholeLines, 18);
  // Every traced pixel sits at its centre, as in nul; copies only repeat probe colours.
  int differ = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 24; ++x) differ += pixelAt(a, x, y) != pixelAt(b, x, y);
  EXPECT_EQ(mixedPixels(b), 0);
  EXPECT_LT(differ, 24 * 18 / 10);
}

TEST_F(AntialiasTest, RapideWithAHugeThresholdNeverTracesInsideABlock) {
  auto rapide = makeScene(Kind::Flat, 24, 18);
  rapide->scene.environment.threshold = 255;
  rapide->render("smooth.kld", kAntialiasFast);
  EXPECT_EQ(raysTraced(*rapide), flatRapideRays(24, 3));
  EXPECT_EQ(mixedPixels(readPicture("smooth.kld")), 0);
}

TEST_F(AntialiasTest, RapideSmoothQuadrantsCopyTheNearerProbe) {
  auto nul = makeScene(Kind::Shaded, 24, 18);
  nul->render("nul.kld", kAntialiasNone);
  auto rapide = makeScene(Kind::Shaded, 24, 18);
  rapide->scene.environment.threshold = 255;
  rapide->render("smooth.kld", kAntialiasFast);
  renderfixture::PictureLines probes = readPicture("nul.kld"), filled = readPicture("smooth.kld");
  for (int y = 0; y < 18; y += 6) {
    for (int x = 0; x < 24; x += 6) {
      SCOPED_TRACE(testing::Message() << "block " << x << "," << y);
      const std::vector<std::uint8_t> corner = pixelAt(probes, x, y);
      const std::vector<std::uint8_t> centre = pixelAt(probes, x + 3, y + 3);
      // Top-left quadrant: the pixels next to the centre take it, those next to the corner
      // take the corner.
      for (auto [dx, dy] : {std::pair{3, 2}, {2, 3}, {2, 2}, {3, 1}})
        EXPECT_EQ(pixelAt(filled, x + dx, y + dy), centre) << dx << "," << dy;
      for (auto [dx, dy] : {std::pair{1, 1}, {1, 0}, {0, 1}, {2, 0}, {0, 2}})
        EXPECT_EQ(pixelAt(filled, x + dx, y + dy), corner) << dx << "," << dy;
      // The bottom-right quadrant mirrors it.
      if (x + 6 < 24 && y + 6 < 18) {
        EXPECT_EQ(pixelAt(filled, x + 4, y + 4), centre);
        EXPECT_EQ(pixelAt(filled, x + 5, y + 5), pixelAt(probes, x + 6, y + 6));
      }
    }
  }
}

TEST_F(AntialiasTest, RapideLeadInRendersUpToTheFirstBand) {
  auto flat = makeScene(Kind::Empty, 12, 18);
  flat->scene.environment.firstLine = 7;
  flat->render("late.kld", kAntialiasFast);
  // Lines 7 .. 11 one ray per pixel, the last row of the band at 6 (its corners and centres),
  // which is line 12, then the band at 12.
  EXPECT_EQ(raysTraced(*flat), 5u * 12u + (3u + 2u) + flatRapideRays(12, 1));
  EXPECT_EQ(flat->scene.environment.firstLine, 12);
  renderfixture::PictureLines picture = readPicture("late.kld");
  EXPECT_EQ(picture.header.firstLine, 7);
  EXPECT_EQ(picture.wholeLines, 11);
}

TEST_F(AntialiasTest, RapideLeadInStopsAtTheEndLine) {
  auto flat = makeScene(Kind::Empty, 12, 18);
  flat->scene.environment.firstLine = 7;
  flat->scene.environment.lastLine = 9;
  flat->render("short.kld", kAntialiasFast);
  EXPECT_EQ(raysTraced(*flat), 2u * 12u);
  EXPECT_EQ(readPicture("short.kld").wholeLines, 2);
}

TEST_F(AntialiasTest, RapideLastBandWritesOnlyLinesBelowTheEnd) {
  const int widths[] = {7, 13, 20};
  for (int width : widths) {
    auto nul = makeScene(Kind::Shaded, width, 16);
    nul->render("nul.kld", kAntialiasNone);
    auto rapide = makeScene(Kind::Shaded, width, 16);
    rapide->scene.environment.threshold = -1;  // no quadrant is smooth: the same pixels as nul
    rapide->render("rapide.kld", kAntialiasFast);
    EXPECT_EQ(readPicture("rapide.kld").wholeLines, 16) << width;
    EXPECT_EQ(directory.read("rapide.kld"), directory.read("nul.kld")) << width;
  }
}

TEST_F(AntialiasTest, RecursifSharesGridEdgesOnAFlatPicture) {
  const int width = 10, lines = 4;
  auto flat = makeScene(Kind::Empty, width, lines);
  flat->render("flat.kld", kAntialiasRecursive);
  // First line: 4 corners for the first pixel, 2 for each next. Later lines reuse the top
  // edge but for its first sample, which starts every line afresh.
  EXPECT_EQ(raysTraced(*flat), 2u * width + 2 + (lines - 1) * (width + 2u));
}

TEST_F(AntialiasTest, RecursifWithThresholdZeroTakesEveryQuarterSample) {
  const int width = 6;
  auto flat = makeScene(Kind::Empty, width, 2);
  flat->scene.environment.threshold = 0;
  flat->render("fine.kld", kAntialiasRecursive);
  // 25 for the first pixel, 20 for each next; on the second line the top row is shared but
  // for the line's first sample.
  unsigned firstLine = 25 + 20 * (width - 1), secondLine = 21 + 16 * (width - 1);
  EXPECT_EQ(raysTraced(*flat), firstLine + secondLine);
}

TEST_F(AntialiasTest, RecursifGivesEdgePixelsMoreSamples) {
  auto edge = makeScene(Kind::Flat, 24, 18);
  edge->render("edge.kld", kAntialiasRecursive);
  const unsigned flat = 2 * 24 + 2 + 17 * 26;
  EXPECT_GT(raysTraced(*edge), flat);
  renderfixture::PictureLines picture = readPicture("edge.kld");
  EXPECT_GT(mixedPixels(picture), 0);
  EXPECT_EQ(pixelAt(picture, 12, 9), (std::vector<std::uint8_t>{255, 127, 0}));
  EXPECT_EQ(pixelAt(picture, 0, 0), (std::vector<std::uint8_t>{0, 0, 127}));
}

// A grid whose 25 samples are all known, so that subdivideSquare traces nothing.
SampleGrid knownGrid(int topLeftRed, int otherRed, int state) {
  SampleGrid grid;
  for (auto& column : grid.cells)
    for (GridSample& cell : column) cell = {otherRed, 0, 0, state};
  grid.cells[0][0].red = topLeftRed;
  return grid;
}

TEST(SubdivideSquareTest, CornerDifferenceEqualToTheThresholdSubdivides) {
  Environment environment;
  RenderJob job;
  job.environment = &environment;
  // Corners 100, 116, 116, 116: mean 112, the first corner 12 away.
  const struct {
    int threshold, state, red;
  } cases[] = {
      {13, 1, 112},  // every corner closer than the threshold: the mean
      {12, 1, 115},  // 12 is not closer: split, and the split square splits again
      {0, 3, 112},   // four force_crenelage corners stop the split
  };
  for (const auto& c : cases) {
    environment.threshold = c.threshold;
    SampleGrid grid = knownGrid(100, 116, c.state);
    int out[3] = {-1, -1, -1};
    subdivideSquare(job, grid, 0, 0, 0, 0, out, 4);
    EXPECT_EQ(out[0], c.red) << c.threshold;
    EXPECT_EQ(out[1], 0);
  }
}

TEST(SubdivideSquareTest, SizeOneGivesTheMeanOfItsCorners) {
  Environment environment;
  environment.threshold = 0;
  RenderJob job;
  job.environment = &environment;
  SampleGrid grid = knownGrid(3, 10, 1);
  grid.cells[1][1].blue = 9;
  int out[3];
  subdivideSquare(job, grid, 0, 0, 0, 0, out, 1);
  EXPECT_EQ(out[0], (3 + 10 + 10 + 10) / 4);
  EXPECT_EQ(out[2], 9 / 4);
}

TEST_F(AntialiasTest, ForcedSurfaceStopsTheSubdivision) {
  const int width = 16, lines = 12;
  // Every fourth line starts a unit afresh, without the upper edge of the line above.
  const unsigned firstOfUnit = 25 + 20 * (width - 1), sharing = 21 + 16 * (width - 1);
  const unsigned everySample = (lines / 4) * (firstOfUnit + 3 * sharing);
  auto plain = makeScene(Kind::Shaded, width, lines);
  plain->scene.environment.threshold = 0;
  plain->render("plain.kld", kAntialiasRecursive);
  EXPECT_EQ(raysTraced(*plain), everySample);

  auto forced = makeScene(Kind::Shaded, width, lines);
  forced->scene.environment.threshold = 0;
  forced->material.flags |= kMaterialForceAntialias;
  forced->material.imperfection = 1e-9;
  forced->render("forced.kld", kAntialiasRecursive);
  const unsigned forcedRays = raysTraced(*forced);
  // Pixels whose four corners saw the sphere take four samples; the background still splits.
  EXPECT_LT(forcedRays, everySample);
  EXPECT_GT(forcedRays, everySample / 4);
}

}  // namespace

}  // namespace renderer
