#include "renderer/engine/textures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "renderer/engine/image_mapping.h"
#include "renderer/engine/noise.h"

namespace renderer {

namespace {

// The texture's own coordinates: (P - offset) / scale per axis, 0 where the scale is 0.
Vec3 textureCoordinates(const Vec3& point, const Texture& texture) {
  auto axis = [](double value, double offset, double scale) { return scale == 0.0 ? 0.0 : (value - offset) / scale; };
  return {axis(point.x, texture.offset.x, texture.scale.x), axis(point.y, texture.offset.y, texture.scale.y),
          axis(point.z, texture.offset.z, texture.scale.z)};
}

double foldToHalf(double fraction) { return fraction > 0.5 ? 1.0 - fraction : fraction; }

double luminance(const Color& colour) { return 0.229 * colour.red + 0.587 * colour.green + 0.114 * colour.blue; }

Color blend(const Color& first, const Color& second, double weight) {
  return first * weight + second * (1.0 - weight);
}

double blend(double first, double second, double weight) { return first * weight + second * (1.0 - weight); }

std::uint32_t bothHave(const Material& first, const Material& second, std::uint32_t flag) {
  return (first.flags & second.flags & flag);
}

constexpr TextureFunction kTextureFunctions[] = {
    nullptr,  // a texture without a kind does nothing
    damierSample, concentriqueSample, fractalSample, rocheSample, tacheSample, mineralSample, hybrideSample,
};
static_assert(std::size(kTextureFunctions) == static_cast<std::size_t>(TextureKind::kHybride) + 1,
              "every texture kind has its routine");

}  // namespace

TextureFunction textureFunctionOf(TextureKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < std::size(kTextureFunctions) ? kTextureFunctions[index] : nullptr;
}

double damierSample(const NoiseTables&, const Vec3& point, const Texture& texture) {
  double cellSum = 0;
  double nearestFace = kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    const double scale = component(texture.scale, axis);
    if (scale == 0.0) continue;
    const double position = (component(point, axis) + component(texture.offset, axis)) / scale;
    const double cell = std::floor(position);
    const double fraction = position - cell;
    cellSum += cell;
    nearestFace = std::min(nearestFace, std::min(fraction, 1.0 - fraction));
  }
  const double distance = 2.0 * nearestFace;
  const double faceWeight = distance >= texture.transition ? 0.0 : (1.0 - distance / texture.transition) * 0.5;
  const bool even = std::fmod(std::fabs(cellSum), 2.0) == 0.0;
  return even ? faceWeight : 1.0 - faceWeight;
}

double concentriqueSample(const NoiseTables&, const Vec3& point, const Texture& texture) {
  const Vec3 u = textureCoordinates(point, texture);
  const double first = texture.firstRadius;
  const double second = texture.secondRadius < 0 ? texture.firstRadius : texture.secondRadius;
  const double radius = length(u);
  const double ring = std::fmod(radius + first * 0.5, first + second);
  const double halfTransition = texture.transition * 0.5;
  if (ring < first) {
    const double fraction = foldToHalf(ring / first);
    return fraction < halfTransition ? fraction / texture.transition + 0.5 : 1.0;
  }
  const double fraction = foldToHalf((ring - first) / second);
  return fraction < halfTransition ? 0.5 - fraction / texture.transition : 0.0;
}

double fractalSample(const NoiseTables& tables, const Vec3& point, const Texture& texture) {
  Vec3 u = textureCoordinates(point, texture);
  return fractalSum(tables, u, texture.octaves);
}

double rocheSample(const NoiseTables& tables, const Vec3& point, const Texture& texture) {
  const Vec3 u = textureCoordinates(point, texture);
  double sum = 0;
  double frequency = 4.0;
  double weight = 1.0;
  for (int term = 0; term < 6; ++term) {
    Vec3 scaled = u * frequency;
    sum += std::fabs(0.5 - fractalSum(tables, scaled, texture.octaves)) * weight;
    frequency *= 2.0;
    weight *= 0.5;
  }
  return sum;
}

double tacheSample(const NoiseTables&, const Vec3& point, const Texture& texture) {
  const Vec3 u = textureCoordinates(point, texture);
  const double s = (std::sin(u.y) + std::sin(u.x) + std::sin(u.z)) * (1.0 / 3.0);
  return s * s - texture.transition;
}

double mineralSample(const NoiseTables& tables, const Vec3& point, const Texture& texture) {
  Vec3 u = textureCoordinates(point, texture);
  const double veins = fractalSum(tables, u, texture.octaves) * texture.cycle;
  // u.z is now the third coordinate as the sum left it, doubled once per octave.
  const double phase = veins * 1.3 + u.z * 1.1;
  const double wave = tableSine(tables, phase);
  return std::clamp((wave + 1.0) * 0.5, 0.0, 1.0) - texture.transition;
}

// hybride: bands of a sine of period 1 along the first texture axis, whose phase is pushed by
// a noise sum of `octaves` terms where each term has lambda times the frequency and omega
// times the weight of the one before (lambda 2, omega 0.5 give the usual fractal sum). Small
// omega gives straight calm bands, omega near 1 tears them apart; the transition lowers the
// weight as in `mineral`, widening the second material's share.
double hybrideSample(const NoiseTables& tables, const Vec3& point, const Texture& texture) {
  const Vec3 u = textureCoordinates(point, texture);
  const int octaves = std::min(texture.octaves, kMaximumOctaves);
  double push = 0;
  double frequency = 1.0;
  double weight = 1.0;
  for (int octave = 0; octave < octaves; ++octave) {
    push += latticeNoise(tables, u * frequency) * weight;
    frequency *= texture.lambda;
    weight *= texture.omega;
  }
  const double wave = tableSine(tables, u.x + 2.0 * push);
  return (wave + 1.0) * 0.5 - texture.transition;
}

namespace {

constexpr std::uint32_t kAnyPattern =
    kMaterialDiffusePattern | kMaterialReflectionPattern | kMaterialRefractionPattern | kMaterialAmbientPattern;

// One of the texture's two materials as it looks at the point: its own texture, then its
// patterns, evaluated into scratch when it has either; the scene's record is only read.
const Material& materialAtPoint(const NoiseTables& tables, const Material& part, const Vec3& point,
                                std::optional<Material>& scratch) {
  if (part.texture == nullptr && (part.flags & kAnyPattern) == 0) return part;
  Material& copy = scratch.emplace(part);
  if (copy.texture != nullptr) evaluateTexture(tables, copy, point);
  evaluatePatterns(copy, point);
  return copy;
}

}  // namespace

void evaluateTexture(const NoiseTables& tables, Material& material, Vec3 point) {
  const Texture& texture = *material.texture;
  if (texture.firstMaterial == nullptr || texture.secondMaterial == nullptr) return;
  const TextureFunction sample = textureFunctionOf(texture.sample);
  if (sample == nullptr) return;

  if (texture.turbulence != nullptr) {
    const Turbulence& turbulence = *texture.turbulence;
    Vec3 scaled{point.x * turbulence.scale.x, point.y * turbulence.scale.y, point.z * turbulence.scale.z};
    Vec3 displacement;
    turbulenceVector(tables, scaled, displacement, turbulence.cycle);
    point = point + turbulence.amplitude * displacement;
  }
  // Nested textures (depth unbounded) and the materials' patterns; the sample itself reads
  // neither material, so each can be evaluated whole before it.
  std::optional<Material> firstScratch, secondScratch;
  const Material& first = materialAtPoint(tables, *texture.firstMaterial, point, firstScratch);
  const Material& second = materialAtPoint(tables, *texture.secondMaterial, point, secondScratch);

  double weight = sample(tables, point, texture);
  // Not a number (degenerate radii or scales) counts as the second material.
  if (!(weight > 0.0)) weight = 0.0;
  if (weight > 1.0) weight = 1.0;

  material.diffuse = blend(first.diffuse, second.diffuse, weight);
  material.reflection = blend(first.reflection, second.reflection, weight);
  material.refraction = blend(first.refraction, second.refraction, weight);
  material.ambient = blend(first.ambient, second.ambient, weight);
  material.specularColour = blend(first.specularColour, second.specularColour, weight);
  material.refractionIndex = blend(first.refractionIndex, second.refractionIndex, weight);
  material.imperfection = blend(first.imperfection, second.imperfection, weight);
  material.specular = blend(first.specular, second.specular, weight);

  const double firstLuminance = luminance(first.diffuseCopy);
  const double secondLuminance = luminance(second.diffuseCopy);
  material.scratch = Vec3{weight * firstLuminance, (1.0 - weight) * secondLuminance,
                          (firstLuminance + secondLuminance) * 0.5};

  const std::uint32_t kept = material.flags & ~(kMaterialOpaque | kMaterialForceAntialias);
  material.flags = kept | bothHave(first, second, kMaterialOpaque) | bothHave(first, second, kMaterialForceAntialias);
}

}  // namespace renderer
