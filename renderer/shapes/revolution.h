#pragma once
// The surface of revolution: a profile of points (u, v) turned about the z axis, u being the
// distance from the axis and v the height, tessellated into smooth triangles.
#include <cstdio>

#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"
#include "renderer/shapes/triangle_file.h"

namespace renderer {

inline constexpr int kMostProfilePoints = 32;
inline constexpr int kFewestRevolutionSteps = 3;

struct ProfilePoint {
  float u = 0, v = 0;
};

// Writes the raw triangles of the surface to the open file: two per step and body segment,
// then a cap of one triangle per step at each end of the profile that lies on the axis.
// Fewer than 3 steps count as 3. Stops at the step where a key waits, which the builder then
// answers by ending the run. Returns the triangles written.
long writeRevolutionTriangles(std::FILE* file, const ProfilePoint* profile, int count, int steps);

// Counts the surface, prints its number, and builds it through "surfrev.tri".
MeshStatus buildSurfaceOfRevolution(Scene& scene, Placing& placing, const ProfilePoint* profile, int count, int steps);

}  // namespace renderer
