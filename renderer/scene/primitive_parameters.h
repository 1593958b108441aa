#pragma once
// The parameter blocks of the basic primitive kinds (SceneObject::parameters).
#include <cstdint>

#include "renderer/scene/vector.h"

namespace renderer {

struct SphereParameters {
  Vec3 centre;
  double inverseRadius = 1;   // 1 / r
  double particleScale = 0;   // particules / 32767, type 6 only
  double squaredRadius = 1;   // r squared (type 6 draws its own for every test)
};

struct PolygonParameters {
  std::int32_t count = 0;
  Vec3* vertices = nullptr;
  Vec3 normal;                // unit
  double planeConstant = 0;   // n . P + d = 0 on the plane
  double firstAxis = 0;       // projection axes, 0, 1 or 2
  double secondAxis = 1;
  bool degenerate = false;    // fewer than three vertices or no area: never hit
  bool convex = false;        // flat and convex: tested edge by edge, watertight with its neighbours
};

struct DiskParameters {
  Vec3 centre;
  Vec3 normal;                // unit
  double planeConstant = 0;
  double squaredInnerRadius = 0;
  double squaredOuterRadius = 0;
};

struct SmoothTriangleParameters {
  Vec3 vertices[3];
  Vec3 normals[3];            // as given, after the block transform
  Vec3 firstDual;             // b1 = (P - V0) . firstDual
  Vec3 secondDual;            // b2 = (P - V0) . secondDual
  Vec3 planeNormal;           // unit, on the side the vertex normals point to
  double neighbourhood = 0;   // in a mesh, its longest edge (see joinSmoothMesh); 0 alone
  bool degenerate = false;    // collinear vertices: never hit
};

struct ConeParameters {
  Vec3 basePoint;
  double baseRadius = 0;
  double planeOffset = 0;     // -(axis . base): axis . P + offset is the height above the base
  Vec3 topPoint;
  double topRadius = 0;
  Vec3 u, v, w;               // local frame; w is the unit axis from base to top
  double height = 0;
  double slope = 0;           // change of radius per unit of height
  double lowerBound = 0;
  double upperBound = 0;
  bool degenerate = false;    // base and top coincide: never hit
};

struct QuadricParameters {
  Vec3 centre;
  Vec3 weightedCentre;        // (a cx, b cy, c cz), for the normal
  Vec3 coefficients;          // a, b, c
  double d = 0;
  double e = 0;               // non-zero: a (x - cx)^2 + c (z - cz)^2 - e (y - cy) = d
};

}  // namespace renderer
