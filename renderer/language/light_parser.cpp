// source_lumineuse: a light source, linked at the head of the scene's light list.
#include "renderer/language/light_parser.h"

#include <cmath>
#include <numbers>

#include "renderer/runtime/pool.h"
#include "renderer/language/structures.h"
#include "renderer/language/block_parser.h"

namespace {

void readPosition(Scene& scene, LightSource& light) {
  light.position = placePoint(scene, expectVector());
}

// The direction comes from the position known when the aimed point is read.
void readAimedPoint(Scene& scene, LightSource& light) {
  Vec3 aimed = placePoint(scene, expectVector());
  light.towardsLight = light.position - aimed;
  normalise(light.towardsLight);
}

void readDirection(Scene& scene, LightSource& light) {
  light.towardsLight = -placeDirection(scene, expectVector());
  normalise(light.towardsLight);
}

void readColour(Scene&, LightSource& light) { light.colour = colourOf(expectVector()); }
void readRadius(Scene&, LightSource& light) { light.radius = expectNumber(); }

// The script gives the full cone angle in degrees; the engine compares cosines of half of it.
double cosineOfHalfAngle(double degrees) { return std::cos(degrees * 0.5 * std::numbers::pi / 180); }
void readMinimumAngle(Scene&, LightSource& light) { light.cosMinHalfAngle = cosineOfHalfAngle(expectNumber()); }
void readMaximumAngle(Scene&, LightSource& light) { light.cosMaxHalfAngle = cosineOfHalfAngle(expectNumber()); }

void readKind(Scene&, LightSource& light) {
  switch (nextToken()) {
    case kwPoint: light.kind = kLightPoint; break;
    case kwAmpoule: light.kind = kLightBulb; break;
    case kwProjecteur: light.kind = kLightSpot; break;
    case kwLaser: light.kind = kLightLaser; break;
    default: scriptError("Type de Source lumineuse inconnu.");
  }
}

void readPower(Scene&, LightSource& light) { light.power = truncatedInt16(expectNumber()); }
void readQuantity(Scene&, LightSource& light) { light.quantity = truncatedInt16(expectNumber()); }
void setNoShadow(Scene&, LightSource& light) { light.flags |= kLightNoShadow; }
void setNoReflection(Scene&, LightSource& light) { light.flags |= kLightNoReflection; }

constexpr ElementRule<LightSource> kLightElements[] = {
    {kwCentre, readPosition},          // centre, position, position_laser
    {kwPointeVers, readAimedPoint},    // pointe_vers, visee_laser
    {kwDirection, readDirection},
    {kwCouleur, readColour},           // couleur, intensite
    {kwRayon, readRadius},
    {kwConeAngleMin, readMinimumAngle},
    {kwConeAngleMax, readMaximumAngle},
    {kwType, readKind},
    {kwPuissance, readPower},
    {kwQuantite, readQuantity},        // quantite, douceur
    {kwSansOmbre, setNoShadow},
    {kwSansReflexion, setNoReflection},
};

}  // namespace

void parseLightSource(Scene& scene) {
  LightSource* light = allocateRecord<LightSource>("≡ Structure Source lumineuse");
  // A light left without a position stands at the origin of the block's frame.
  light->position = placePoint(scene, Vec3{});
  openStructure();
  readElements(scene, *light, kLightElements, "Elément dans structure Source lumineuse inconnu.");
  light->next = scene.lights;
  scene.lights = light;
  scene.lightCount += 1;
  allocationProgress();
}
