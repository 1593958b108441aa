// decouper, decouper_ensemble and fin_ensemble: the cuts that the next objects take.
#include "renderer/language/cut_parser.h"

#include "renderer/runtime/pool.h"
#include "renderer/language/structures.h"
#include "renderer/language/block_parser.h"

namespace {

// A centre makes a sphere cut unless a normal already made it a half-space.
void readCentre(Scene& scene, CutRegion& cut) {
  cut.centre = placePoint(scene, expectVector());
  if (!(cut.flags & kCutHalfSpace)) cut.flags |= kCutSphere;
}

void readNormal(Scene& scene, CutRegion& cut) {
  cut.axis = placeDirection(scene, expectVector());
  cut.flags = static_cast<std::uint8_t>((cut.flags | kCutHalfSpace) & ~kCutSphere);
}

void readBase(Scene& scene, CutRegion& cut) {
  cut.basePoint = placePoint(scene, expectVector());
  cut.flags |= kCutCone;
}

void readTop(Scene& scene, CutRegion& cut) {
  cut.topPoint = placePoint(scene, expectVector());
  cut.flags |= kCutCone;
}

// Radii follow the block's uniform scale as the radii of the objects they cut do.
void readRadius(Scene& scene, CutRegion& cut) {
  cut.topRadius = cut.baseRadius = placeRadius(scene, expectNumber());
}

void readBaseRadius(Scene& scene, CutRegion& cut) {
  cut.baseRadius = placeRadius(scene, expectNumber());
  cut.flags |= kCutCone;
}

void readTopRadius(Scene& scene, CutRegion& cut) {
  cut.topRadius = placeRadius(scene, expectNumber());
  cut.flags |= kCutCone;
}

void keepInside(Scene&, CutRegion& cut) { cut.flags |= kCutKeepInside; }
void keepOutside(Scene&, CutRegion&) {}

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

void parseCut(Scene& scene) {
  CutRegion* cut = allocateRecord<CutRegion>("≡ Structure Découper");
  // Points left out are the origin of the block's frame (a cone cut without a base among them).
  cut->centre = cut->topPoint = cut->basePoint = placePoint(scene, Vec3{});
  openStructure();
  readElements(scene, *cut, kCutElements, "Elément de structure Découper inconnu.");
  finishCut(*cut);
  cut->next = scene.pendingCuts;
  scene.pendingCuts = cut;
}

namespace {

void readGroupCut(Scene& scene, CutGroup&) { parseCut(scene); }

constexpr ElementRule<CutGroup> kCutGroupElements[] = {
    {kwDecouper, readGroupCut},
};

}  // namespace

// The cuts given inside the group are pushed onto the pending list, which holds the enclosing
// group's cuts (and a lone cut still waiting), so a nested group also carries the cuts of the
// groups around it.
void parseCutGroup(Scene& scene) {
  // The run makes the root group; a scene parsed on its own gets it here.
  if (!scene.currentGroup) scene.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble");
  CutGroup* group = allocateRecord<CutGroup>("≡ Structure de Découpe Ensemble");
  group->enclosing = scene.currentGroup;
  scene.currentGroup = group;
  openStructure();
  readElements(scene, *group, kCutGroupElements, "Structure attendue invalide...");
  group->cuts = scene.pendingCuts;
}

// Without an open group (only the root is current) there is nothing to close.
void endCutGroup(Scene& scene) {
  if (!scene.currentGroup || !scene.currentGroup->enclosing) return;
  scene.currentGroup = scene.currentGroup->enclosing;
  scene.pendingCuts = scene.currentGroup->cuts;
}
