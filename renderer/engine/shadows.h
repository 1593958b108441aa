#pragma once
// Shadow rays: the light that reaches a point through the objects between it and a light.
// Transparent objects let their refraction colour through; opaque ones stop the light and
// are remembered per light and recursion level in the context, to be tried first next time.
#include "renderer/engine/engine_state.h"

namespace renderer {

// Walks the ray (from the shaded point towards the light) up to distance, starting inside a
// medium when inside is set. 1 with the transmitted colour, or 0 when the light is blocked.
int shadowTransmission(EngineState& engine, const Ray& shadowRay, const HitRecord& hit, double distance,
                       Color& transmission, int level, const LightSource& light, int inside);

// The same for an ampoule: the mean over its samples, each aimed at a random point of the bulb.
int bulbShadow(EngineState& engine, const Ray& shadowRay, const HitRecord& hit, double distance,
               Color& transmission, int level, const LightSource& light, int inside);

}  // namespace renderer
