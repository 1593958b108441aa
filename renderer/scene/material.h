#pragma once
// A material with its texture, surface bumps and image patterns.
// Every record comes from the pool (poolAllocate + checkAllocation) and lives until the end
// of the run.
#include <cstdint>

#include "renderer/scene/matrix.h"
#include "renderer/scene/vector.h"

namespace renderer {

struct Material;

// A picture held as three channel tables of row pointers (texture and engraving pictures).
struct ChannelPicture {
  unsigned char** red = nullptr;
  unsigned char** green = nullptr;
  unsigned char** blue = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The image-mapping pattern of `diffuse`, `reflexion`, `refraction` or `ambiante`.
struct ImageMapping {
  Vec3 position;
  Vec3 normal{0, 0, 1};
  Vec3 frameAxis{1, 0, 0};
  Vec3 secondAxis;
  double scale = 1.0;
  ChannelPicture picture;
};

// `graver_image`.
struct Engraving {
  Vec3 position;
  Vec3 normal{0, 0, 1};
  Vec3 frameAxis{1, 0, 0};
  Vec3 secondAxis;
  double scale = 1.0;
  double amplitude = 0.1;
  std::int32_t inverse = 0;
  ChannelPicture picture;
  double brightest = 0.5;
  double darkest = 0.5;
};

struct Wave {
  Vec3 centre;
  double peakToPeak = 1.0;  // crete_a_crete
  double amplitude = 0.1;
  double attenuation = 1.0;
  double phase = 0;
  Wave* next = nullptr;
};

struct Turbulence {
  std::int32_t cycle = 1;
  Vec3 offset;
  Vec3 scale{1, 1, 1};
  double amplitude = 1.0;
};

struct Sculpture {
  std::int32_t inverse = 0;
  double amplitude = 0;
};

// The sampling routine chosen by `echantillon`; the engine keeps one TextureFunction per kind.
enum class TextureKind : std::int8_t {
  kNone = 0,
  kDamier,
  kConcentrique,
  kFractal,
  kRoche,
  kTache,
  kMineral,
  kHybride,
};

struct Texture {
  Wave* waves = nullptr;
  double transition = 0;
  double imperfection = 0;
  double firstRadius = -1.0;   // below 0: not given
  double secondRadius = -1.0;
  double lambda = 2.0;
  double omega = 0.5;
  std::int32_t octaves = 1;
  std::int32_t cycle = 0;
  Vec3 offset;
  Vec3 scale{1, 1, 1};
  Material* firstMaterial = nullptr;
  Material* secondMaterial = nullptr;
  Turbulence* turbulence = nullptr;
  TextureKind sample = TextureKind::kNone;
};

// `surface` or `bosses`.
struct Surface {
  Vec3 offset;
  Vec3 scale{1, 1, 1};
  double fold = 0;  // plisser
  Turbulence* turbulence = nullptr;
  Wave* waves = nullptr;
  Engraving* engraving = nullptr;
  Sculpture* sculpture = nullptr;
};

enum MaterialFlags : std::uint32_t {
  kMaterialOpaque = 1u << 0,
  kMaterialForceAntialias = 1u << 1,
  kMaterialInBlock = 1u << 2,
  kMaterialDiffusePattern = 1u << 3,
  kMaterialReflectionPattern = 1u << 4,
  kMaterialRefractionPattern = 1u << 5,
  kMaterialAmbientPattern = 1u << 6,
};

struct Material {
  Color diffuse;
  Color diffuseCopy;            // kept for the shading of textured materials
  ImageMapping* diffusePattern = nullptr;
  Color reflection;
  ImageMapping* reflectionPattern = nullptr;
  Color ambient;
  ImageMapping* ambientPattern = nullptr;
  double specular = 0;          // speculaire coefficient (exponent)
  Color specularColour;
  Color refraction;
  ImageMapping* refractionPattern = nullptr;
  double refractionIndex = 1.0;
  double imperfection = 0;
  std::uint32_t flags = kMaterialOpaque;
  Texture* texture = nullptr;
  Surface* surface = nullptr;
  Matrix4 inverseBlock;         // set when kMaterialInBlock
  Vec3 scratch;                 // the texture-driven normal offset, for the engine
};

}  // namespace renderer
