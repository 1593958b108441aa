// decouper, decouper_ensemble and fin_ensemble: the cuts that the next objects take.
#include "renderer/language/cut_parser.h"

#include "renderer/runtime/pool.h"
#include "renderer/language/structures.h"
#include "renderer/language/block_parser.h"

namespace renderer {

namespace {

// A centre makes a sphere cut unless a normal already made it a half-space.
void readCentre(ParserState& parser, CutRegion& cut) {
  cut.centre = placePoint(parser, expectVector(parser.lexer));
  if (!(cut.flags & kCutHalfSpace)) cut.flags |= kCutSphere;
}

void readNormal(ParserState& parser, CutRegion& cut) {
  cut.axis = placeDirection(parser, expectVector(parser.lexer));
  cut.flags = static_cast<std::uint8_t>((cut.flags | kCutHalfSpace) & ~kCutSphere);
}

void readBase(ParserState& parser, CutRegion& cut) {
  cut.basePoint = placePoint(parser, expectVector(parser.lexer));
  cut.flags |= kCutCone;
}

void readTop(ParserState& parser, CutRegion& cut) {
  cut.topPoint = placePoint(parser, expectVector(parser.lexer));
  cut.flags |= kCutCone;
}

// Radii follow the block's uniform scale as the radii of the objects they cut do.
void readRadius(ParserState& parser, CutRegion& cut) {
  cut.topRadius = cut.baseRadius = placeRadius(parser, expectNumber(parser.lexer));
}

void readBaseRadius(ParserState& parser, CutRegion& cut) {
  cut.baseRadius = placeRadius(parser, expectNumber(parser.lexer));
  cut.flags |= kCutCone;
}

void readTopRadius(ParserState& parser, CutRegion& cut) {
  cut.topRadius = placeRadius(parser, expectNumber(parser.lexer));
  cut.flags |= kCutCone;
}

void keepInside(ParserState& parser, CutRegion& cut) { cut.flags |= kCutKeepInside; }
void keepOutside(ParserState& parser, CutRegion&) {}

constexpr ElementRule<CutRegion> kCutElements[] = {
    {kwCentre, readCentre},      // centre, position
    {kwNormale, readNormal},
    {kwBase, readBase},
    {kwTete, readTop},           // tete, haut
    {kwRayon, readRadius},
    {kwRayonBase, readBaseRadius},
    {kwRayonTete, readTopRadius},
    {kwInterieur, keepInside},
    {kwExterieur, keepOutside},
};

// What the cut test reads: a sphere's squared radius, a cone's unit axis from the top to the
// base with its length. A record given the marks of several kinds is read as the first of
// half-space, sphere and cone, as the cut test and the box reduction read it.
void finishCut(CutRegion& cut) {
  if (cut.flags & kCutHalfSpace) return;
  if (cut.flags & kCutSphere) {
    cut.topRadius *= cut.topRadius;
  } else if (cut.flags & kCutCone) {
    // The length is measured apart: normalise answers 1 for ends that (nearly) meet.
    cut.axis = cut.basePoint - cut.topPoint;
    cut.axisLength = length(cut.axis);
    normalise(cut.axis);
  }
}

}  // namespace

void parseCut(ParserState& parser) {
  CutRegion* cut = allocateRecord<CutRegion>("≡ Structure Découper");
  // Points left out are the origin of the block's frame (a cone cut without a base among them).
  cut->centre = cut->topPoint = cut->basePoint = placePoint(parser, Vec3{});
  openStructure(parser.lexer);
  readElements(parser, *cut, kCutElements, "Elément de structure Découper inconnu.");
  finishCut(*cut);
  cut->next = parser.placing.pendingCuts;
  parser.placing.pendingCuts = cut;
}

namespace {

void readGroupCut(ParserState& parser, CutGroup&) { parseCut(parser); }

constexpr ElementRule<CutGroup> kCutGroupElements[] = {
    {kwDecouper, readGroupCut},
};

}  // namespace

// The cuts given inside the group are pushed onto the pending list, which holds the enclosing
// group's cuts (and a lone cut still waiting), so a nested group also carries the cuts of the
// groups around it.
void parseCutGroup(ParserState& parser) {
  // The run makes the root group; a scene parsed on its own gets it here.
  if (!parser.placing.currentGroup) parser.placing.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble");
  CutGroup* group = allocateRecord<CutGroup>("≡ Structure de Découpe Ensemble");
  group->enclosing = parser.placing.currentGroup;
  parser.placing.currentGroup = group;
  openStructure(parser.lexer);
  readElements(parser, *group, kCutGroupElements, "Structure attendue invalide...");
  group->cuts = parser.placing.pendingCuts;
}

// Without an open group (only the root is current) there is nothing to close.
void endCutGroup(ParserState& parser) {
  if (!parser.placing.currentGroup || !parser.placing.currentGroup->enclosing) return;
  parser.placing.currentGroup = parser.placing.currentGroup->enclosing;
  parser.placing.pendingCuts = parser.placing.currentGroup->cuts;
}

}  // namespace renderer
