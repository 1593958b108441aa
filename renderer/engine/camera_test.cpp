/*
 * Checks the camera against rays and frames worked out by hand, and checks that samples searched
 * ahead match samplePixel exactly. Most tests start from lookingAlongY, whose axes fall on the
 * world axes so that expected vectors can be written down directly, then change a setting, derive
 * a frame and compare within a small tolerance. The scene test compares two ways of computing the
 * same colours instead, and also the generator state they leave behind.
 */
#include "renderer/engine/camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include <random>

#include "renderer/engine/engine_testing.h"

namespace renderer {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The eye looks along +y from (0, -10, 0) with z up: right is +x, up is +z.
Environment lookingAlongY(std::int16_t projection, double halfH, double halfV) {
  Environment environment;
  environment.cameraPosition = {0, -10, 0};
  environment.aimedPoint = {0, 0, 0};
  environment.upVector = {0, 0, 3};  // not unit on purpose: set-up normalises it
  environment.halfAngle = halfH;
  environment.secondHalfExtent = halfV;
  environment.projection = projection;
  return environment;
}

void expectVec(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// Divides by the length, so the argument must not be the zero vector.
Vec3 unit(Vec3 v) { return v * (1.0 / length(v)); }

struct PinholeCase {
  double x, y;
  Vec3 direction;
};

TEST(CameraTest, PhotographicRaysPassThroughTheViewWindow) {
  // tan(hH) = 1 and tan(hV) = 0.5 on a 200 x 100 picture.
  Environment environment = lookingAlongY(kPhotographic, kPi / 4, std::atan(0.5));
  CameraFrame frame = deriveCameraFrame(environment, 200, 100);
  // At (150, 25) the position is half way right and half way up, so the ray leans 0.5 x 1 to the
  // right and 0.5 x 0.5 upwards.
  const PinholeCase cases[] = {
      {100, 50, {0, 1, 0}},
      {0, 0, unit({-1, 1, 0.5})},
      {200, 100, unit({1, 1, -0.5})},
      {150, 25, unit({0.5, 1, 0.25})},
  };
  for (const PinholeCase& c : cases) {
    Ray ray = primaryRay(frame, c.x, c.y);
    expectVec(ray.origin, {0, -10, 0});
    expectVec(ray.direction, c.direction);
  }
}

TEST(CameraTest, OrthogonalRaysMoveTheOriginAcrossTheHalfWidths) {
  // The two extents are lengths here, not angles, so the picture spans 20 by 10 units.
  Environment environment = lookingAlongY(kOrthogonal, 10, 5);
  CameraFrame frame = deriveCameraFrame(environment, 200, 100);
  Ray corner = primaryRay(frame, 0, 0);
  expectVec(corner.origin, {-10, -10, 5});
  expectVec(corner.direction, {0, 1, 0});
  // Half way right and half way down: 0.5 x 10 across and 0.5 x 5 below the eye, with the
  // direction unchanged.
  Ray quarter = primaryRay(frame, 150, 75);
  expectVec(quarter.origin, {5, -10, -2.5});
  expectVec(quarter.direction, {0, 1, 0});
}

TEST(CameraTest, UniversalRaysTurnByTheAngles) {
  Environment environment = lookingAlongY(kUniversal, kPi / 2, kPi / 4);
  CameraFrame frame = deriveCameraFrame(environment, 200, 100);
  // At the right edge alpha reaches pi/2, whose cosine is zero, so nothing of the forward vector
  // is left.
  expectVec(primaryRay(frame, 200, 50).direction, {1, 0, 0});
  expectVec(primaryRay(frame, 0, 50).direction, {-1, 0, 0});
  // At the top edge beta is pi/4, where sine and cosine are equal: forward and up weigh the same.
  expectVec(primaryRay(frame, 100, 0).direction, unit({0, 1, 1}));
  // Half way right and a quarter up: alpha = pi/4, beta = pi/8.
  double a = kPi / 4, b = kPi / 8;
  expectVec(primaryRay(frame, 150, 25).direction,
            unit({std::sin(a), std::cos(a) * std::cos(b), std::sin(b)}));
}

TEST(CameraTest, ArchitecturalKeepsTheScenesVertical) {
  Environment tilted = lookingAlongY(kArchitectural, kPi / 4, kPi / 4);
  // Raising the aim by 5 over a distance of 10 tilts the view, so that a kept up vector and a
  // re-orthogonalised one differ.
  tilted.aimedPoint = {0, 0, 5};
  CameraFrame frame = deriveCameraFrame(tilted, 100, 100);
  expectVec(frame.up, {0, 0, 1});
  expectVec(tilted.upVector, {0, 0, 1});
  // The dot product is 5 / sqrt(125), about 0.447; a re-orthogonalised up vector would give zero
  // and fail.
  EXPECT_GT(std::fabs(dot(frame.up, frame.forward)), 0.1);
  // The top centre ray: forward plus the untouched vertical.
  expectVec(primaryRay(frame, 50, 0).direction, unit(unit({0, 10, 5}) + Vec3{0, 0, 1}));
}

TEST(CameraTest, PhotographicReorthogonalisesTheUpVectorInTheEnvironment) {
  Environment tilted = lookingAlongY(kPhotographic, kPi / 4, kPi / 4);
  tilted.aimedPoint = {0, 0, 5};
  CameraFrame frame = deriveCameraFrame(tilted, 100, 100);
  expectVec(frame.right, {1, 0, 0});
  // Right x forward, with forward along (0, 10, 5), is (0, -5, 10) before scaling.
  expectVec(frame.up, unit({0, -5, 10}));
  expectVec(tilted.upVector, frame.up);
  EXPECT_NEAR(dot(frame.up, frame.forward), 0, 1e-12);
}

TEST(CameraTest, UpVectorAlongTheViewStillGivesAFrame) {
  Environment environment = lookingAlongY(kPhotographic, kPi / 4, kPi / 4);
  // Up and view are both along y, so their cross product is zero and the fallback axis is used.
  // The checks ask for an orthonormal frame without naming the axis chosen.
  environment.upVector = {0, 5, 0};
  CameraFrame frame = deriveCameraFrame(environment, 100, 100);
  EXPECT_NEAR(length(frame.right), 1, 1e-12);
  EXPECT_NEAR(length(frame.up), 1, 1e-12);
  EXPECT_NEAR(dot(frame.right, frame.forward), 0, 1e-12);
  EXPECT_NEAR(dot(frame.up, frame.forward), 0, 1e-12);
  EXPECT_NEAR(dot(frame.up, frame.right), 0, 1e-12);
}

TEST(CameraTest, LensVectorsAreScaledByTheAperture) {
  Environment environment = lookingAlongY(kPhotographic, kPi / 4, kPi / 4);
  environment.aperture = 0.5;
  environment.focalDistance = 10;
  CameraFrame frame = deriveCameraFrame(environment, 100, 100);
  expectVec(frame.lens1, {0.5, 0, 0});
  // Y x x is -z, so the second lens axis points down. The offsets take both signs, so the lens is
  // covered all the same.
  expectVec(frame.lens2, {0, 0, -0.5});  // forward x right
  Environment pinhole = lookingAlongY(kPhotographic, kPi / 4, kPi / 4);
  CameraFrame sharp = deriveCameraFrame(pinhole, 100, 100);
  expectVec(sharp.lens1, {0, 0, 0});
}

TEST(CameraTest, LensRaysMeetAtTheFocalPointFromInsideTheLensSquare) {
  Environment environment = lookingAlongY(kPhotographic, kPi / 4, kPi / 4);
  environment.aperture = 0.5;
  environment.focalDistance = 10;
  CameraFrame frame = deriveCameraFrame(environment, 100, 100);
  Ray primary = primaryRay(frame, 30, 70);
  Vec3 focal = primary.origin + primary.direction * 10;
  RandomGenerator random;
  random.seed = 12345;
  bool sawLeft = false, sawRight = false, sawAbove = false, sawBelow = false;
  for (int i = 0; i < 200; ++i) {
    // A copy advanced by four draws shows where the generator should stand after the call.
    RandomGenerator expectedAfter = random;
    for (int draw = 0; draw < 4; ++draw) expectedAfter.next();
    Ray ray = lensRay(frame, primary, random);
    EXPECT_EQ(random.seed, expectedAfter.seed);  // four draws per lens ray
    Vec3 offset = ray.origin - primary.origin;
    // The offsets are bounded on each axis separately, which makes the lens a square of half width
    // 0.5 rather than a disc.
    EXPECT_LE(std::fabs(offset.x), 0.5 + 1e-12);
    EXPECT_LE(std::fabs(offset.z), 0.5 + 1e-12);
    // The lens lies across the view, which runs along y, so no offset may appear on that axis.
    EXPECT_NEAR(offset.y, 0, 1e-12);
    // Offsets within 0.1 of the centre do not count, so each flag needs a ray clearly on its side.
    sawLeft |= offset.x < -0.1;
    sawRight |= offset.x > 0.1;
    sawBelow |= offset.z < -0.1;
    sawAbove |= offset.z > 0.1;
    // Finds the point of the ray nearest to the focal point; if the two coincide, the ray passes
    // through it.
    double along = dot(focal - ray.origin, ray.direction);
    expectVec(ray.origin + ray.direction * along, focal);
    EXPECT_NEAR(length(ray.direction), 1, 1e-12);
  }
  EXPECT_TRUE(sawLeft && sawRight && sawAbove && sawBelow);
}

TEST(CameraTest, ClosedLensCountTracesOneRay) {
  Environment environment = lookingAlongY(kPhotographic, kPi / 4, kPi / 4);
  environment.aperture = 0.5;
  environment.quantity = 0;
  // Deriving again from the same environment is harmless: the up vector written back is already
  // unit and perpendicular to the view.
  EXPECT_EQ(deriveCameraFrame(environment, 10, 10).lensSamples, 1);
  environment.quantity = -3;
  EXPECT_EQ(deriveCameraFrame(environment, 10, 10).lensSamples, 1);
  environment.quantity = 5;
  EXPECT_EQ(deriveCameraFrame(environment, 10, 10).lensSamples, 5);
}

// Samples searched ahead, neighbours together, give samplePixel's colours one by one and draw
// the same numbers: rows of centres and tiles of quarter-pixel corners, over spheres before
// and behind each other, mirrors with imperfection that draws, two lights, seen from inside
// the cloud and from outside it.
TEST(CameraTest, SamplesSearchedAheadGiveEachSamplesColour) {
  enginetest::EngineScene world;
  Material& rough = world.material();
  rough.diffuse = {0.5, 0.4, 0.3};
  rough.reflection = {0.4, 0.4, 0.4};
  rough.imperfection = 0.3;
  Material& matte = world.material();
  matte.diffuse = {0.2, 0.6, 0.3};
  // The fixed seed repeats the scene from run to run, but the distribution's output may differ
  // between standard libraries, so no colours are stored as expected values.
  std::mt19937 generator(7);
  std::uniform_real_distribution<double> position(-6, 6);
  for (int index = 0; index < 300; ++index)
    world.sphere({position(generator), position(generator), position(generator)}, 0.4,
                 index % 2 == 0 ? &rough : &matte);
  world.light(0, {20, -20, 30}, {0.8, 0.8, 0.8});
  world.light(0, {-20, -5, 10}, {0.4, 0.4, 0.5});
  // Comes after the spheres and lights, because it groups the objects and sizes the shadow caches
  // by the number of lights.
  world.build();
  EngineState& engine = *world.engine;
  for (const Vec3 eye : {Vec3{0, -30, 2}, Vec3{0.3, -0.2, 0.1}}) {
    Environment environment = lookingAlongY(kPhotographic, kPi / 5, kPi / 7);
    environment.cameraPosition = eye;
    CameraFrame frame = deriveCameraFrame(environment, 160, 120);
    // Kept to prove at the end that packets were really traced.
    const std::uint64_t before = engine.search.packetRays;
    for (int row = 0; row < 116; row += 7) {
      for (int first = 0; first < 160; first += kPacketRays) {
        // Two packets' worth of points makes searchSamples go round its loop twice: first a row of
        // pixel centres, then a tile of corners.
        SamplePoint points[2 * kPacketRays];
        for (int index = 0; index < kPacketRays; ++index) {
          points[index] = {first + index + 0.5, row + 0.5};
          points[kPacketRays + index] = {first + (index % 4) * 0.25, row + (index / 4) * 0.25};
        }
        const RandomGenerator start = engine.random;
        Color expected[2 * kPacketRays];
        for (int index = 0; index < 2 * kPacketRays; ++index)
          samplePixel(engine, frame, points[index].x, points[index].y, expected[index]);
        const RandomGenerator end = engine.random;
        // Rewinds the generator so both ways start from the same draws. The shadow caches are not
        // reset, so the colours must not depend on what they hold.
        engine.random = start;
        SearchedSample searched[2 * kPacketRays];
        // All points are searched before the first is shaded, unlike samplePixel, which alternates
        // the two.
        searchSamples(engine, frame, points, 2 * kPacketRays, searched);
        // The order must match the loop above, as each sample's draws start where the previous
        // sample's ended.
        for (int index = 0; index < 2 * kPacketRays; ++index) {
          Color colour;
          sampleSearched(engine, frame, searched[index], colour);
          // Exact equality, with no tolerance: both ways should carry out the same arithmetic.
          ASSERT_EQ(colour.red, expected[index].red) << points[index].x << ", " << points[index].y;
          ASSERT_EQ(colour.green, expected[index].green);
          ASSERT_EQ(colour.blue, expected[index].blue);
        }
        // Equal colours alone could hide an extra or missing draw, which would shift later
        // samples.
        ASSERT_EQ(engine.random.seed, end.seed);
      }
    }
    // Without this the comparison would still pass if every ray were searched singly.
    EXPECT_GT(engine.search.packetRays, before);
  }
}

TEST(CameraTest, ColourBytesTruncateTheScaledComponent) {
  // Scaling truncates rather than rounds: 0.5 x 255 is 127.5 and gives 127, 0.999 x 255 is 254.745
  // and gives 254. Negative values and NaN give 0.
  const struct {
    double component;
    int byte;
  } cases[] = {{1.0, 255}, {0.5, 127}, {0.0, 0}, {0.999, 254}, {0.2, 51}, {-0.5, 0}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(colourByte(c.component), c.byte) << c.component;
}

}  // namespace

}  // namespace renderer
