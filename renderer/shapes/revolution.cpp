// In single precision, as the profile is given.
#include "renderer/shapes/revolution.h"

#include <cmath>

#include "platform/keyboard.h"
#include "renderer/runtime/console.h"
#include "renderer/shapes/mesh_building.h"

namespace renderer {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Cosine and sine of the two angles of a step. The closing angle is the first one again, so
// that the last column of triangles meets the first with the very same printed coordinates
// and the smoothing joins the seam.
struct StepAngles {
  float cosine[2];
  float sine[2];
};

StepAngles anglesOfStep(int step, int steps) {
  const float delta = kTwoPi / static_cast<float>(steps);
  StepAngles angles{};
  for (int side = 0; side < 2; ++side) {
    const int index = (step + side) % steps;
    const float angle = static_cast<float>(index) * delta;
    angles.cosine[side] = std::cos(angle);
    angles.sine[side] = std::sin(angle);
  }
  return angles;
}

// Q(j, a) = (u_j cos a, -u_j sin a, v_j) on one side of the step.
MeshPoint profileAt(const ProfilePoint& point, const StepAngles& angles, int side) {
  return {point.u * angles.cosine[side], -point.u * angles.sine[side], point.v};
}

MeshPoint onAxis(const ProfilePoint& point) { return {0, 0, point.v}; }

struct Revolution {
  const ProfilePoint* profile;
  int count;
  int steps;
};

void writeRevolution(std::FILE* file, const void* shape) {
  const auto& revolution = *static_cast<const Revolution*>(shape);
  writeRevolutionTriangles(file, revolution.profile, revolution.count, revolution.steps);
}

}  // namespace

long writeRevolutionTriangles(std::FILE* file, const ProfilePoint* profile, int count, int steps) {
  if (count < 2) return 0;
  if (steps < kFewestRevolutionSteps) steps = kFewestRevolutionSteps;
  const bool startCap = profile[0].u == 0;
  const bool endCap = profile[count - 1].u == 0;
  // Segments (j, j + 1) of the body; the ends on the axis are left to the caps.
  const int firstSegment = startCap ? 1 : 0;
  const int lastSegment = endCap ? count - 3 : count - 2;
  long written = 0;
  for (int step = 0; step < steps; ++step) {
    if (platform::keyPending()) return written;
    const StepAngles angles = anglesOfStep(step, steps);
    for (int j = firstSegment; j <= lastSegment; ++j) {
      const MeshPoint here = profileAt(profile[j], angles, 0);
      const MeshPoint above = profileAt(profile[j + 1], angles, 0);
      const MeshPoint nextAbove = profileAt(profile[j + 1], angles, 1);
      const MeshPoint next = profileAt(profile[j], angles, 1);
      const MeshPoint first[3] = {here, above, nextAbove};
      const MeshPoint second[3] = {here, nextAbove, next};
      writeRawTriangle(file, first);
      writeRawTriangle(file, second);
      written += 2;
    }
  }
  // The caps turn the same way as the body (as its segment from the axis would), so that the
  // averaged normals next to the axis add up instead of cancelling.
  for (int step = 0; startCap && step < steps; ++step) {
    const StepAngles angles = anglesOfStep(step, steps);
    const MeshPoint cap[3] = {profileAt(profile[1], angles, 1), onAxis(profile[0]), profileAt(profile[1], angles, 0)};
    writeRawTriangle(file, cap);
    ++written;
  }
  for (int step = 0; endCap && step < steps; ++step) {
    const StepAngles angles = anglesOfStep(step, steps);
    const MeshPoint cap[3] = {profileAt(profile[count - 2], angles, 1), profileAt(profile[count - 2], angles, 0),
                              onAxis(profile[count - 1])};
    writeRawTriangle(file, cap);
    ++written;
  }
  return written;
}

MeshStatus buildSurfaceOfRevolution(Scene& scene, Placing& placing, const ProfilePoint* profile, int count, int steps) {
  ++scene.statements.surfacesOfRevolution;
  consolePrint("\nCalcul de la surface de révolution n°%d...\n", scene.statements.surfacesOfRevolution);
  const Revolution revolution{profile, count, steps};
  return buildGeneratedMesh(scene, placing, kRevolutionWorkFile, {writeRevolution, &revolution});
}

}  // namespace renderer
