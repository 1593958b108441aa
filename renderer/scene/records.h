#pragma once
// The records that the parsers fill and the engine reads. Every record comes from the pool
// (poolAllocate + checkAllocation) and lives until the end of the run.
#include <cstdint>

#include "renderer/scene/matrix.h"
#include "renderer/scene/vector.h"

struct SceneObject;
struct Material;
struct HitRecord;
struct Ray;

// Object type codes.
enum ObjectType : std::int16_t {
  kEnvelope = 0,
  kSphere = 1,
  kPolygon = 2,
  kCone = 3,
  kDisk = 4,
  kSmoothTriangle = 5,
  kParticleSphere = 6,
  kQuadric = 7,
};

// The two routines of an object kind. intersect returns non-zero for a hit farther than 1e-6
// on a part the cuts keep, and fills t, object and material (entering and insideObject as the
// kind defines them); normal gives the unit normal at the hit point.
struct PrimitiveRoutines {
  int (*intersect)(SceneObject* object, const Ray& ray, HitRecord& hit);
  void (*normal)(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal);
};

// One `decouper` cut.
enum CutFlags : std::uint8_t {
  kCutHalfSpace = 1 << 0,
  kCutSphere = 1 << 1,
  kCutCone = 1 << 2,
  kCutKeepInside = 1 << 4,
};

struct CutRegion {
  Vec3 centre;
  Vec3 axis;          // half-space normal, or unit direction from the top point to the base point
  Vec3 topPoint;
  Vec3 basePoint;
  double topRadius = 0;   // squared radius for a sphere cut
  double baseRadius = 0;
  double axisLength = 0;  // cone cuts only
  std::uint8_t flags = 0;
  CutRegion* next = nullptr;
};

// One `decouper_ensemble` group, plus the root group of the run.
struct CutGroup {
  CutRegion* cuts = nullptr;
  CutGroup* enclosing = nullptr;
};

struct SceneObject {
  std::int16_t type = kEnvelope;
  Vec3 boxMin, boxMax;                   // axis-aligned, world space
  const PrimitiveRoutines* routines = nullptr;
  Material* material = nullptr;
  void* parameters = nullptr;            // the kind's parameter block
  CutRegion* cuts = nullptr;
  SceneObject* next = nullptr;           // the previously created object
};

// An envelope's parameter block.
struct GroupRecord {
  int count = 0;
  SceneObject* first = nullptr;
};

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

enum LightKind : std::int16_t {
  kLightLaser = 1,
  kLightPoint = 2,
  kLightBulb = 3,
  kLightSpot = 4,
};

enum LightFlags : std::int16_t {
  kLightNoShadow = 1 << 0,
  kLightNoReflection = 1 << 1,
};

constexpr int kMaxTraceLevels = 20;

struct LightSource {
  Vec3 position;
  Vec3 towardsLight;                // unit, from the aimed point to the light
  Color colour;
  double radius = 0;
  double cosMinHalfAngle = 0;
  double cosMaxHalfAngle = 0;
  std::int16_t kind = kLightPoint;
  std::int16_t power = 0;           // puissance
  std::int16_t flags = 0;
  std::int16_t quantity = 8;
  int index = -1;                   // place in the light list, numbered when a render starts
  LightSource* next = nullptr;
};

struct Block {
  Matrix4 matrix;
  Block* parent = nullptr;
};

enum Projection : std::int16_t {
  kPhotographic = 0,
  kOrthogonal = 1,
  kUniversal = 2,
  kArchitectural = 3,
};

enum AntialiasMode : std::int32_t {
  kAntialiasNone = 0,   // nul
  kAntialiasCareful = 1,  // soigne
  kAntialiasFast = 2,   // rapide
  kAntialiasRecursive = 3,  // recursif
};

struct Environment {
  Vec3 cameraPosition;
  Vec3 aimedPoint;
  Vec3 upVector;
  double halfAngle = 0;          // radians, or the half width for `largeur`
  double secondHalfExtent = 0;   // half angle / proportional factor, set by the driver
  double proportionalFactor = 1.0;
  std::int16_t projection = kPhotographic;
  std::int32_t width = 320, height = 200;
  std::int32_t firstLine = 0, lastLine = 200;
  Color ambient;
  double fog = 0;
  double aperture = 0;
  double focalDistance = 0;
  std::int16_t quantity = 8;
  std::int32_t antialias = kAntialiasNone;
  std::int32_t depthLimit = 20;
  std::int32_t noShadows = 0;
  std::int32_t artefact = 0;
  std::int32_t threshold = 8;
  std::int32_t caustics = 0;
  std::int32_t limitedRefraction = 1;
  std::int32_t objectsPerEnvelope = 4;
  std::int32_t stochastic = 0;
  Color background;              // (-1, -1, -1) when the palette is used
  Color engineBackground;        // the copy the engine reads
  Vec3 backgroundUp;
  unsigned char palette[256][3] = {};
};
