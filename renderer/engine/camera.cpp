/*
 * Turns the environment's camera settings into a frame once, then maps pixel positions to rays and
 * traces them into colours. deriveCameraFrame has to run first, since the ray builders divide by
 * the frame's sizes and read its axes and tangents. samplePixel builds, searches and shades in one
 * go, while searchSamples and sampleSearched split that into a batched search and a later shading
 * step. Both ways store the current ray in the frame and clear forceAntialiasHit before tracing.
 */
#include "renderer/engine/camera.h"

#include <algorithm>
#include <cmath>

#include "renderer/engine/nearest_hit.h"
#include "renderer/engine/trace.h"

namespace renderer {

namespace {

constexpr double kParallelLimit = 1e-6;  // squared length of Z x F below which Z is unusable

// An up vector parallel to the view direction leaves no right vector: take the world axis
// least aligned with the view instead, so the frame stays a frame.
Vec3 usableUp(Vec3 up, Vec3 forward) {
  Vec3 side = cross(up, forward);
  // Both vectors arrive normalised, so this is the squared sine of the angle between them: the
  // limit of 1e-6 is reached at about 0.001 radian.
  if (dot(side, side) >= kParallelLimit) return up;
  double ax = std::fabs(forward.x), ay = std::fabs(forward.y), az = std::fabs(forward.z);
  // The smallest component of the view names the axis, with ties going to z and then y: a view
  // along y gives z, a view along z gives y.
  if (az <= ax && az <= ay) return {0, 0, 1};
  if (ay <= ax) return {0, 1, 0};
  return {1, 0, 0};
}

}  // namespace

CameraFrame deriveCameraFrame(Environment& environment, int width, int height) {
  CameraFrame frame;
  frame.width = width;
  frame.height = height;
  frame.projection = environment.projection;
  frame.halfWidth = environment.halfAngle;
  frame.halfHeight = environment.secondHalfExtent;
  frame.aperture = environment.aperture;
  frame.focalDistance = environment.focalDistance;
  // A closed lens count still traces one ray rather than dividing by zero.
  frame.lensSamples = environment.quantity > 0 ? environment.quantity : 1;

  Vec3 eye = environment.cameraPosition;
  normalise(environment.upVector);
  Vec3 forward = environment.aimedPoint - eye;
  normalise(forward);
  // The parallel test compares against a fixed limit, so both vectors must be normalised before
  // this call.
  environment.upVector = usableUp(environment.upVector, forward);

  Vec3 right = cross(environment.upVector, forward);
  normalise(right);
  // Up x forward points left: z x y is -x. The sign is turned so that positive offsets run to the
  // right of the picture.
  right = -right;
  // Architectural keeps the given up vector even when the view is tilted, so lines parallel to it
  // stay parallel in the picture.
  if (environment.projection != kArchitectural) {
    Vec3 up = cross(right, forward);
    normalise(up);
    environment.upVector = up;
  }

  frame.eye = eye;
  frame.forward = forward;
  frame.right = right;
  frame.up = environment.upVector;
  if (frame.aperture > 0) {
    Vec3 second = cross(forward, right);
    normalise(second);
    frame.lens1 = right * frame.aperture;
    frame.lens2 = second * frame.aperture;
  }
  frame.ray = {eye, forward};
  // The pinhole branch of primaryRay is the one that reads the tangents; for the orthogonal
  // projection the same two settings are lengths, not angles.
  frame.tanH = std::tan(environment.halfAngle);
  frame.tanV = std::tan(environment.secondHalfExtent);
  return frame;
}

Ray primaryRay(const CameraFrame& frame, double x, double y) {
  // Maps 0 .. width to -1 .. 1: x = 150 of 200 gives 0.5. The vertical value grows downwards,
  // hence the minus signs on it below.
  double u = x * 2 / frame.width - 1;
  double v = y * 2 / frame.height - 1;
  const Vec3& up = frame.up;
  const Vec3& right = frame.right;
  const Vec3& forward = frame.forward;
  Ray ray{frame.eye, forward};
  switch (frame.projection) {
    case kOrthogonal: {
      double down = -frame.halfHeight * v;
      double across = frame.halfWidth * u;
      ray.origin = frame.eye + down * up + across * right;
      break;
    }
    case kUniversal: {
      double alpha = ((x - frame.width * 0.5) / frame.width) * frame.halfWidth * 2;
      double beta = (-(y - frame.height * 0.5) / frame.height) * frame.halfHeight * 2;
      double along = std::cos(alpha) * std::cos(beta);
      double lift = std::sin(beta);
      double side = std::sin(alpha);
      ray.direction = {along * forward.x + lift * up.x + side * right.x,
                       along * forward.y + lift * up.y + side * right.y,
                       along * forward.z + lift * up.z + side * right.z};
      // The squared length here is 1 + sin²(alpha) x sin²(beta), so off the two centre lines the
      // sum is longer than unit.
      normalise(ray.direction);
      break;
    }
    default: {
      // Photographic and architectural share the pinhole; the sum keeps the order of terms.
      double down = -frame.tanV * v;
      double across = frame.tanH * u;
      ray.direction = {(down * up.x + across * right.x) + forward.x,
                       (down * up.y + across * right.y) + forward.y,
                       (down * up.z + across * right.z) + forward.z};
      normalise(ray.direction);
      break;
    }
  }
  return ray;
}

namespace {

// A lens offset in -1 .. 1: the size first, then the draw that decides its sign.
double lensOffset(RandomGenerator& random) {
  double offset = unitRandom(random);
  if (unitRandom(random) > 0.5) offset = -offset;
  return offset;
}

}  // namespace

Ray lensRay(const CameraFrame& frame, const Ray& primary, RandomGenerator& random) {
  // The distance runs along the ray itself, so for a pinhole the points in focus lie on a sphere
  // round the eye, not on a plane.
  Vec3 focalPoint = primary.origin + primary.direction * frame.focalDistance;
  // Separate statements fix which draws go to which lens axis; inside one expression C++ could
  // evaluate the two calls in either order.
  double first = lensOffset(random);
  Vec3 onFirstAxis = primary.origin + first * frame.lens1;
  double second = lensOffset(random);
  Ray ray{onFirstAxis + second * frame.lens2, {}};
  ray.direction = focalPoint - ray.origin;
  normalise(ray.direction);
  return ray;
}

namespace {

// Negative components pass through unchanged, and so does a NaN, which fails each comparison.
void clampAboveOne(Color& colour) {
  if (colour.red > 1.0) colour.red = 1.0;
  if (colour.green > 1.0) colour.green = 1.0;
  if (colour.blue > 1.0) colour.blue = 1.0;
}

}  // namespace

void samplePixel(EngineState& engine, CameraFrame& frame, double x, double y, Color& out) {
  frame.ray = primaryRay(frame, x, y);
  engine.forceAntialiasHit = 0;
  if (frame.aperture <= 0) {
    traceRay(engine, 0, frame.ray, 1.0, out, 1.0, nullptr);
    clampAboveOne(out);
    return;
  }
  Color sum;
  for (int sample = 0; sample < frame.lensSamples; ++sample) {
    Ray ray = lensRay(frame, frame.ray, engine.random);
    Color seen;
    traceRay(engine, 0, ray, 1.0, seen, 1.0, nullptr);
    // Clamping before the average limits the weight of one very bright ray: red values of 5.0 and
    // 0.0 give 0.5, not 2.5.
    clampAboveOne(seen);
    sum = sum + seen;
  }
  out = sum * (1.0 / frame.lensSamples);
}

void searchSamples(EngineState& engine, const CameraFrame& frame, const SamplePoint* points, int count,
                   SearchedSample* out) {
  // The last packet takes what remains and may be short; a count of zero leaves out untouched.
  for (int first = 0; first < count; first += kPacketRays) {
    const int packet = std::min(kPacketRays, count - first);
    Ray rays[kPacketRays];
    HitRecord hits[kPacketRays];
    int found[kPacketRays];
    for (int index = 0; index < packet; ++index)
      rays[index] = primaryRay(frame, points[first + index].x, points[first + index].y);
    findNearestHits(engine, rays, packet, hits, found);
    for (int index = 0; index < packet; ++index)
      out[first + index] = SearchedSample{rays[index], hits[index], found[index]};
  }
}

void sampleSearched(EngineState& engine, CameraFrame& frame, SearchedSample& searched, Color& out) {
  frame.ray = searched.ray;
  engine.forceAntialiasHit = 0;
  // Uses the stored search result for the camera ray, so only the shading and its secondary rays
  // remain to be done here.
  traceSearchedCameraRay(engine, searched.ray, searched.found, searched.hit, out);
  clampAboveOne(out);
}

}  // namespace renderer
