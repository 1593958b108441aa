// The basic primitives: sphere, quadrique, cone/cylindre, disque/anneau, polygone and
// triangle_lisse. Each reads its values (placed by the current block), then the creator builds
// the object with the current material and the pending cuts.
#include "renderer/language/primitive_parsers.h"

#include <new>

#include "renderer/runtime/pool.h"
#include "renderer/language/structures.h"
#include "renderer/scene/primitive.h"
#include "renderer/language/block_parser.h"
#include "renderer/language/cut_parser.h"

namespace {

// A decouper inside an object structure joins the pending cuts that the object takes.
template <class Values>
void readObjectCut(Scene& scene, Values&) {
  parseCut(scene);
}

// Points left out are the origin of the block's frame, as written ones are placed from it.
Vec3 placedOrigin(const Scene& scene) { return placePoint(scene, Vec3{}); }

void finishObject(Scene& scene, SceneObject* object) {
  linkObject(scene, object);
  allocationProgress();
}

struct SphereValues {
  Vec3 centre;
  double radius = 0;
  double particules = 0;
};

void readSphereCentre(Scene& scene, SphereValues& sphere) { sphere.centre = placePoint(scene, expectVector()); }
void readSphereRadius(Scene& scene, SphereValues& sphere) { sphere.radius = placeRadius(scene, expectNumber()); }
void readParticules(Scene& scene, SphereValues& sphere) { sphere.particules = placeRadius(scene, expectNumber()); }

constexpr ElementRule<SphereValues> kSphereElements[] = {
    {kwCentre, readSphereCentre},  // centre, position
    {kwRayon, readSphereRadius},
    {kwParticules, readParticules},
    {kwDecouper, readObjectCut<SphereValues>},
};

struct QuadricValues {
  Vec3 centre;
  Vec3 first;
  Vec3 second;
  bool componentsGiven = false;
};

void readQuadricCentre(Scene& scene, QuadricValues& quadric) { quadric.centre = placePoint(scene, expectVector()); }

// The components are the coefficients of the surface around its centre, not points: a block
// moves the centre and leaves them as written.
void readQuadricComponents(Scene&, QuadricValues& quadric) {
  quadric.first = expectVector();
  quadric.second = expectVector();
  quadric.componentsGiven = true;
}

constexpr ElementRule<QuadricValues> kQuadricElements[] = {
    {kwCentre, readQuadricCentre},
    {kwComposantes, readQuadricComponents},
    {kwDecouper, readObjectCut<QuadricValues>},
};

struct ConeValues {
  Vec3 base;
  Vec3 top;
  double baseRadius = 0;
  double topRadius = 0;
};

void readConeBase(Scene& scene, ConeValues& cone) { cone.base = placePoint(scene, expectVector()); }
void readConeTop(Scene& scene, ConeValues& cone) { cone.top = placePoint(scene, expectVector()); }
void readConeRadius(Scene& scene, ConeValues& cone) {
  cone.baseRadius = cone.topRadius = placeRadius(scene, expectNumber());
}
void readConeBaseRadius(Scene& scene, ConeValues& cone) { cone.baseRadius = placeRadius(scene, expectNumber()); }
void readConeTopRadius(Scene& scene, ConeValues& cone) { cone.topRadius = placeRadius(scene, expectNumber()); }

constexpr ElementRule<ConeValues> kConeElements[] = {
    {kwBase, readConeBase},
    {kwTete, readConeTop},  // tete, haut
    {kwRayon, readConeRadius},
    {kwRayonBase, readConeBaseRadius},
    {kwRayonTete, readConeTopRadius},
    {kwDecouper, readObjectCut<ConeValues>},
};

struct DiskValues {
  Vec3 centre;
  Vec3 normal;
  double outerRadius = 0;
  double innerRadius = 0;
};

void readDiskCentre(Scene& scene, DiskValues& disk) { disk.centre = placePoint(scene, expectVector()); }
void readDiskNormal(Scene& scene, DiskValues& disk) { disk.normal = placeDirection(scene, expectVector()); }
void readOuterRadius(Scene& scene, DiskValues& disk) { disk.outerRadius = placeRadius(scene, expectNumber()); }
void readInnerRadius(Scene& scene, DiskValues& disk) { disk.innerRadius = placeRadius(scene, expectNumber()); }

constexpr ElementRule<DiskValues> kDiskElements[] = {
    {kwCentre, readDiskCentre},
    {kwNormale, readDiskNormal},
    {kwRayon, readOuterRadius},
    {kwRayonExterne, readOuterRadius},
    {kwRayonInterne, readInnerRadius},
    {kwDecouper, readObjectCut<DiskValues>},
};

// A polygon needs three vertices to have a plane; the upper bound keeps a mistyped count from
// reserving memory that the script can never fill.
constexpr int kFewestPolygonVertices = 3;
constexpr int kMostPolygonVertices = 65536;

struct PolygonValues {
  Vec3* vertices = nullptr;
  int count = 0;  // from sommets
  int given = 0;  // sommet elements read; those beyond the count are not stored
};

void readPolygonVertex(Scene& scene, PolygonValues& polygon) {
  Vec3 vertex = placePoint(scene, expectVector());
  if (polygon.given < polygon.count) new (&polygon.vertices[polygon.given]) Vec3(vertex);
  polygon.given += 1;
}

constexpr ElementRule<PolygonValues> kPolygonElements[] = {
    {kwSommet, readPolygonVertex},
    {kwDecouper, readObjectCut<PolygonValues>},
};

PolygonValues readVertexCount() {
  if (nextToken() != kwSommets) scriptError("Nombre de Sommets dans Polygone attendu.");
  double count = expectNumber();
  if (!(count >= kFewestPolygonVertices && count <= kMostPolygonVertices)) {
    scriptError("La liste des Sommets est invalide.");
  }
  PolygonValues polygon;
  polygon.count = static_cast<int>(count);
  void* list = poolAllocate(sizeof(Vec3) * static_cast<std::size_t>(polygon.count));
  polygon.vertices = static_cast<Vec3*>(checkAllocation(list, "≡ Liste des Sommets du Polygone"));
  return polygon;
}

struct TriangleValues {
  Vec3 vertices[3];
  Vec3 normals[3];
  int vertexCount = 0;
  int normalCount = 0;
};

void readTriangleVertex(Scene& scene, TriangleValues& triangle) {
  Vec3 vertex = placePoint(scene, expectVector());
  if (triangle.vertexCount < 3) triangle.vertices[triangle.vertexCount] = vertex;
  triangle.vertexCount += 1;
}

void readTriangleNormal(Scene& scene, TriangleValues& triangle) {
  Vec3 normal = placeDirection(scene, expectVector());
  if (triangle.normalCount < 3) triangle.normals[triangle.normalCount] = normal;
  triangle.normalCount += 1;
}

constexpr ElementRule<TriangleValues> kTriangleElements[] = {
    {kwSommet, readTriangleVertex},
    {kwNormale, readTriangleNormal},
    {kwDecouper, readObjectCut<TriangleValues>},
};

}  // namespace

void parseSphere(Scene& scene) {
  SphereValues sphere;
  sphere.centre = placedOrigin(scene);
  openStructure();
  readElements(scene, sphere, kSphereElements, "Elément de Sphère inconnu.");
  finishObject(scene, createSphere(scene, sphere.centre, sphere.radius, sphere.particules));
}

void parseQuadric(Scene& scene) {
  QuadricValues quadric;
  quadric.centre = placedOrigin(scene);
  openStructure();
  readElements(scene, quadric, kQuadricElements, "Elément de Quadrique inconnu.");
  if (!quadric.componentsGiven) scriptError("Composantes de Quadrique manquantes.");
  finishObject(scene, createQuadric(scene, quadric.centre, quadric.first, quadric.second));
  ++scene.statements.quadrics;
}

void parseCone(Scene& scene) {
  ConeValues cone;
  cone.base = cone.top = placedOrigin(scene);
  openStructure();
  readElements(scene, cone, kConeElements, "Elément de Cône/Cylindre inconnu.");
  finishObject(scene, createCone(scene, cone.base, cone.top, cone.baseRadius, cone.topRadius));
}

void parseDisk(Scene& scene) {
  DiskValues disk;
  disk.centre = placedOrigin(scene);
  openStructure();
  readElements(scene, disk, kDiskElements, "Elément de Disque/Anneau inconnu.");
  finishObject(scene, createDisk(scene, disk.centre, disk.normal, disk.outerRadius, disk.innerRadius));
}

void parsePolygon(Scene& scene) {
  openStructure();
  PolygonValues polygon = readVertexCount();
  readElements(scene, polygon, kPolygonElements, "Elément de Polygone inconnu.\nUn Sommet est attendu.");
  if (polygon.given != polygon.count) scriptError("La liste des Sommets est invalide.");
  finishObject(scene, createPolygon(scene, polygon.count, polygon.vertices));
}

void parseSmoothTriangle(Scene& scene) {
  TriangleValues triangle;
  openStructure();
  readElements(scene, triangle, kTriangleElements, "Elément de Triangle lissé inconnu.");
  if (triangle.vertexCount != 3 || triangle.normalCount != 3) {
    scriptError("3 Sommets et 3 Normales par Triangle.");
  }
  finishObject(scene, createSmoothTriangle(scene, triangle.vertices, triangle.normals));
}
