#pragma once
// The colour of one hit: material and textures, ambient, every light with its shadow and
// highlight, the reflected and refracted rays, and fog.
#include "renderer/engine/engine_state.h"

namespace renderer {

// point: the hit point; normal: the object's unit normal there; direction: the unit ray
// direction; index: the refraction index of the medium the ray travels in.
void shadeHit(EngineState& engine, int level, const Vec3& point, double weight, Vec3 normal, const Vec3& direction,
              const HitRecord& hit, Color& out, double index);

}  // namespace renderer
