/*
 * Bends a surface normal to imitate relief. perturbNormal adds the offset of each kind of bump the
 * surface has and normalises the sum once at the end. The offsets come from the point, or for a
 * sculpture from the material's scratch vector, and not from the normal, so no bump depends on the
 * one before it.
 */
#include "renderer/engine/surface_bumps.h"

#include <cmath>

#include "renderer/engine/image_mapping.h"
#include "renderer/engine/noise.h"

namespace renderer {

namespace {

constexpr double kTurn = 6.28318530718;
constexpr int kFoldOctaves = 10;

// A zero scale makes the coordinate 0, so the turbulence does not vary along that axis and no
// infinity reaches the noise.
double divideOrZero(double value, double divisor) { return divisor == 0.0 ? 0.0 : value / divisor; }

}  // namespace

Vec3 turbulenceBump(const NoiseTables& tables, const Turbulence& turbulence, const Vec3& point) {
  Vec3 scaled{divideOrZero(point.x, turbulence.scale.x), divideOrZero(point.y, turbulence.scale.y),
              divideOrZero(point.z, turbulence.scale.z)};
  Vec3 offset;
  turbulenceVector(tables, scaled, offset, turbulence.cycle);
  return turbulence.amplitude * offset;
}

Vec3 waveBump(const Wave* waves, const Vec3& point) {
  Vec3 sum;
  for (const Wave* wave = waves; wave != nullptr; wave = wave->next) {
    const Vec3 away = point - wave->centre;
    const double distance = length(away);
    // At its own centre, or without a length, a wave has no direction to push.
    if (distance == 0.0 || wave->peakToPeak == 0.0) continue;
    // At distance 5 with a length of 2 and phase 0 this is 2.5 cycles; the cosine is then -1 and
    // the push points towards the centre.
    const double cycles = distance / wave->peakToPeak + wave->phase;
    // An attenuation of 0.5 leaves 0.5^2.5, about 0.18 of the amplitude, after 2.5 cycles; from 1
    // upwards the wave does not fade.
    const double amplitude =
        wave->attenuation < 1.0 ? wave->amplitude * std::pow(wave->attenuation, cycles) : wave->amplitude;
    // Dividing by the distance turns away into a unit vector, so the push does not grow with
    // distance.
    sum = sum + (amplitude * std::cos(kTurn * cycles) / distance) * away;
  }
  return sum;
}

Vec3 engravingBump(const Engraving& engraving, const Vec3& point) {
  const ChannelPicture& picture = engraving.picture;
  PictureCell cell;
  // A point that falls on no picture cell leaves the normal alone.
  if (!pictureCellAt(picture, engraving.position, engraving.normal, engraving.frameAxis, engraving.secondAxis,
                     engraving.scale, point, cell))
    return {};
  constexpr double kByte = 1.0 / 255.0;
  Vec3 value{picture.red[cell.row][cell.column] * kByte, picture.green[cell.row][cell.column] * kByte,
             picture.blue[cell.row][cell.column] * kByte};
  // Values at or below the picture's middle grey dig in, the others stand out.
  const double middle = (engraving.brightest + engraving.darkest) * 0.5;
  for (int axis = 0; axis < 3; ++axis) {
    double& part = axis == 0 ? value.x : axis == 1 ? value.y : value.z;
    // Red, green and blue serve as x, y and z and are judged separately: with a middle of 0.5, 0.4
    // becomes -0.4 and 0.6 stays.
    if (part <= middle) part = -part;
  }
  Vec3 offset = engraving.amplitude * value;
  if (engraving.inverse != 0) offset.x = -offset.x;
  return {offset.x, -offset.y, -offset.z};
}

Vec3 sculptureBump(const Sculpture& sculpture, const Vec3& textureOffset) {
  // An x of exactly zero counts as no relief, whatever y and z hold.
  if (textureOffset.x == 0.0) return {};
  const double first = sculpture.inverse != 0 ? -textureOffset.x : textureOffset.x;
  return sculpture.amplitude * Vec3{first, -textureOffset.y, -textureOffset.z};
}

// plisser: ten octaves at frequencies 1, 2, 4 .. 512, each noise vector's magnitude divided
// by its frequency, so the finer folds are the shallower.
Vec3 foldBump(const NoiseTables& tables, double fold, const Vec3& point) {
  Vec3 sum;
  double frequency = 1.0;
  for (int octave = 0; octave < kFoldOctaves; ++octave) {
    Vec3 noise;
    noiseVector(tables, point * frequency, noise);
    // Absolute values make the sum one-sided, so the sign of fold sets its direction. The weights
    // 1 + 1/2 + .. + 1/512 add up to just under 2.
    sum = sum + Vec3{std::fabs(noise.x), std::fabs(noise.y), std::fabs(noise.z)} * (1.0 / frequency);
    frequency *= 2.0;
  }
  return fold * sum;
}

void perturbNormal(const NoiseTables& tables, const Material& material, const Vec3& point, Vec3& normal) {
  // The material must have a surface; callers check that first.
  const Surface& surface = *material.surface;
  if (surface.turbulence != nullptr) normal = normal + turbulenceBump(tables, *surface.turbulence, point);
  if (surface.waves != nullptr) normal = normal + waveBump(surface.waves, point);
  if (surface.engraving != nullptr) normal = normal + engravingBump(*surface.engraving, point);
  if (surface.sculpture != nullptr) normal = normal + sculptureBump(*surface.sculpture, material.scratch);
  if (surface.fold != 0.0) normal = normal + foldBump(tables, surface.fold, point);
  normalise(normal);
}

}  // namespace renderer
