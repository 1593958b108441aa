#pragma once
// Procedural textures: a weight in [0, 1] from the texture's kind mixes its two materials
// into the hit material.
#include "renderer/engine/engine_state.h"

namespace renderer {

// The weight of the first material at the point, before clamping.
using TextureFunction = double (*)(const NoiseTables& tables, const Vec3& point, const Texture& texture);

// The routine of a kind; null for a texture without a kind.
TextureFunction textureFunctionOf(TextureKind kind);

// Blends the texture's two materials into the material at the point (turbulence, nested
// textures and the materials' patterns first, each on a copy: the two materials are only
// read); does nothing unless both materials are there. The material is the hit's own copy.
void evaluateTexture(const NoiseTables& tables, Material& material, Vec3 point);

// The kinds, one per `echantillon`.
double damierSample(const NoiseTables& tables, const Vec3& point, const Texture& texture);
double concentriqueSample(const NoiseTables& tables, const Vec3& point, const Texture& texture);
double fractalSample(const NoiseTables& tables, const Vec3& point, const Texture& texture);
double rocheSample(const NoiseTables& tables, const Vec3& point, const Texture& texture);
double tacheSample(const NoiseTables& tables, const Vec3& point, const Texture& texture);
double mineralSample(const NoiseTables& tables, const Vec3& point, const Texture& texture);
double hybrideSample(const NoiseTables& tables, const Vec3& point, const Texture& texture);

}  // namespace renderer
