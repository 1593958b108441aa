#pragma once
// Mirror and refracted directions. c is the cosine -(I . N), positive when N faces the ray.
#include "renderer/scene/vector.h"

namespace renderer {

// out = I + 2c N.
void reflectDir(const Vec3& incoming, const Vec3& normal, Vec3& out, double cosine);

// Bends I through a surface of index ratio eta. 1 when refracted; 0 on total internal
// reflection, with out the mirror direction.
int refractDir(double eta, const Vec3& incoming, const Vec3& normal, Vec3& out, double cosine);

}  // namespace renderer
