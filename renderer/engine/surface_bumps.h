#pragma once
// The bumps of a `surface`/`bosses` record: offsets added to the shading normal.
#include "renderer/engine/engine_state.h"

namespace renderer {

// Adds every bump of the material's surface record at the texture point to the normal, in
// the order turbulence, waves, engraving, sculpture, folds, then normalises it.
void perturbNormal(const NoiseTables& tables, const Material& material, const Vec3& point, Vec3& normal);

// The offset of each bump alone.
Vec3 turbulenceBump(const NoiseTables& tables, const Turbulence& turbulence, const Vec3& point);
Vec3 waveBump(const Wave* waves, const Vec3& point);
Vec3 engravingBump(const Engraving& engraving, const Vec3& point);
Vec3 sculptureBump(const Sculpture& sculpture, const Vec3& textureOffset);
Vec3 foldBump(const NoiseTables& tables, double fold, const Vec3& point);

}  // namespace renderer
