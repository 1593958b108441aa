#pragma once
// How a builder puts one primitive into the scene: its points offset by the shape's centre and
// placed by the current block, its radii scaled as a sphere's are, the shape's cuts and the
// current material given to it, then linked and counted like any object statement.
#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"

namespace renderer {

struct ShapePlacement {
  Scene& scene;
  Placing& placing;
  Vec3 centre;
  CutRegion* cuts;  // the pending cuts, taken once: every primitive of the shape carries them
};

// A vertex normal turned by the current block. Vertex normals are blended by their lengths, so
// the block turns them and keeps their length.
Vec3 placedNormal(const Placing& placing, Vec3 normal);

// Takes the pending cuts for the whole shape.
ShapePlacement startShapePlacement(Scene& scene, Placing& placing, Vec3 centre);

void placeBead(ShapePlacement& placement, Vec3 point, double radius);
// A tube with A as its base and B as its top.
void placeRod(ShapePlacement& placement, Vec3 a, double radiusA, Vec3 b, double radiusB);
// The centre moves the corners only; the normals are turned by the block.
void placeSmoothTriangle(ShapePlacement& placement, const Vec3 corners[3], const Vec3 normals[3]);
// The four corners as given (they already hold the box's corner), placed by the block.
void placeBoxFace(ShapePlacement& placement, const Vec3 corners[4]);

}  // namespace renderer
