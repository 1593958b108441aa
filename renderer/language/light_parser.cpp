// source_lumineuse: a light source, linked at the head of the scene's light list.
#include "renderer/language/light_parser.h"

#include <cmath>
#include <numbers>

#include "renderer/runtime/pool.h"
#include "renderer/language/structures.h"
#include "renderer/language/block_parser.h"

namespace renderer {

namespace {

void readPosition(ParserState& parser, LightSource& light) {
  light.position = placePoint(parser, expectVector(parser.lexer));
}

// The direction comes from the position known when the aimed point is read.
void readAimedPoint(ParserState& parser, LightSource& light) {
  Vec3 aimed = placePoint(parser, expectVector(parser.lexer));
  light.towardsLight = light.position - aimed;
  normalise(light.towardsLight);
}

void readDirection(ParserState& parser, LightSource& light) {
  light.towardsLight = -placeDirection(parser, expectVector(parser.lexer));
  normalise(light.towardsLight);
}

void readColour(ParserState& parser, LightSource& light) { light.colour = colourOf(expectVector(parser.lexer)); }
void readRadius(ParserState& parser, LightSource& light) { light.radius = expectNumber(parser.lexer); }

// The script gives the full cone angle in degrees; the engine compares cosines of half of it.
double cosineOfHalfAngle(double degrees) { return std::cos(degrees * 0.5 * std::numbers::pi / 180); }
void readMinimumAngle(ParserState& parser, LightSource& light) { light.cosMinHalfAngle = cosineOfHalfAngle(expectNumber(parser.lexer)); }
void readMaximumAngle(ParserState& parser, LightSource& light) { light.cosMaxHalfAngle = cosineOfHalfAngle(expectNumber(parser.lexer)); }

void readKind(ParserState& parser, LightSource& light) {
  switch (nextToken(parser.lexer)) {
    case kwPoint: light.kind = kLightPoint; break;
    case kwAmpoule: light.kind = kLightBulb; break;
    case kwProjecteur: light.kind = kLightSpot; break;
    case kwLaser: light.kind = kLightLaser; break;
    default: scriptError(parser.lexer, "Type de Source lumineuse inconnu.");
  }
}

void readPower(ParserState& parser, LightSource& light) { light.power = truncatedInt16(expectNumber(parser.lexer)); }
void readQuantity(ParserState& parser, LightSource& light) { light.quantity = truncatedInt16(expectNumber(parser.lexer)); }
void setNoShadow(ParserState& parser, LightSource& light) { light.flags |= kLightNoShadow; }
void setNoReflection(ParserState& parser, LightSource& light) { light.flags |= kLightNoReflection; }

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

void parseLightSource(ParserState& parser) {
  LightSource* light = allocateRecord<LightSource>("≡ Structure Source lumineuse");
  // A light left without a position stands at the origin of the block's frame.
  light->position = placePoint(parser, Vec3{});
  openStructure(parser.lexer);
  readElements(parser, *light, kLightElements, "Elément dans structure Source lumineuse inconnu.");
  light->next = parser.scene.lights;
  parser.scene.lights = light;
  parser.scene.lightCount += 1;
  allocationProgress();
}

}  // namespace renderer
