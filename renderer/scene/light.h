#pragma once
// A light source.
// Every record comes from the pool (poolAllocate + checkAllocation) and lives until the end
// of the run.
#include <cstdint>

#include "renderer/scene/vector.h"

namespace renderer {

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

}  // namespace renderer
