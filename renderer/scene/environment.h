#pragma once
// The scene's environment: camera, picture, background and render settings.
// Every record comes from the pool (poolAllocate + checkAllocation) and lives until the end
// of the run.
#include <cstdint>

#include "renderer/scene/vector.h"

namespace renderer {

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

}  // namespace renderer
