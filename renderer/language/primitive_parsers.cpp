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

namespace renderer {

namespace {

// A decouper inside an object structure joins the pending cuts that the object takes.
template <class Values>
void readObjectCut(ParserState& parser, Values&) {
  // The record goes unused: a cut belongs to the pending cuts held by the parser, not to the
  // values of the shape. The parameter is there because the rules of a table must share one
  // signature, so each table names its own instance.
  parseCut(parser);
}

// Points left out are the origin of the block's frame, as written ones are placed from it.
Vec3 placedOrigin(const ParserState& parser) { return placePoint(parser, Vec3{}); }

// Called by the parsers only after their own checks have passed, so a script error in the element
// list leaves no half-read object linked into the scene.
void finishObject(ParserState& parser, SceneObject* object) {
  linkObject(parser.scene, object);
  allocationProgress();
}

// Collects what the elements say until the closing brace. A number that is not written keeps its
// zero, and an element written twice keeps its last value.
struct SphereValues {
  Vec3 centre;
  double radius = 0;
  // Stays 0 when the element is left out, which gives the plain sphere type rather than the
  // particle one.
  double particules = 0;
};

void readSphereCentre(ParserState& parser, SphereValues& sphere) { sphere.centre = placePoint(parser, expectVector(parser.lexer)); }
void readSphereRadius(ParserState& parser, SphereValues& sphere) { sphere.radius = placeRadius(parser, expectNumber(parser.lexer)); }
// Placed like a radius, so a block that resizes the sphere resizes this amount with it and the two
// keep their proportion.
void readParticules(ParserState& parser, SphereValues& sphere) { sphere.particules = placeRadius(parser, expectNumber(parser.lexer)); }

// The order of the rules does not matter, since readElements looks through the whole table for
// each keyword. A keyword without a rule here stops the script.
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
  // Zeros are components a script may write, so the vectors alone cannot tell whether the element
  // was present. This flag can.
  bool componentsGiven = false;
};

void readQuadricCentre(ParserState& parser, QuadricValues& quadric) { quadric.centre = placePoint(parser, expectVector(parser.lexer)); }

// The components are the coefficients of the surface around its centre, not points: a block
// moves the centre and leaves them as written.
void readQuadricComponents(ParserState& parser, QuadricValues& quadric) {
  // Six numbers in a row are required: with "1 2 4 0.5 0.25 9" the first vector is 1 2 4 and the
  // second 0.5 0.25 9. Fewer than six stop inside expectVector, before the flag is set.
  quadric.first = expectVector(parser.lexer);
  quadric.second = expectVector(parser.lexer);
  quadric.componentsGiven = true;
}

constexpr ElementRule<QuadricValues> kQuadricElements[] = {
    {kwCentre, readQuadricCentre},
    {kwComposantes, readQuadricComponents},
    {kwDecouper, readObjectCut<QuadricValues>},
};

// A cylinder and a cone share this record; the cylinder is the case where both radii are equal.
struct ConeValues {
  Vec3 base;
  Vec3 top;
  double baseRadius = 0;
  double topRadius = 0;
};

void readConeBase(ParserState& parser, ConeValues& cone) { cone.base = placePoint(parser, expectVector(parser.lexer)); }
void readConeTop(ParserState& parser, ConeValues& cone) { cone.top = placePoint(parser, expectVector(parser.lexer)); }
// Sets both ends at once, so the order of the elements counts: "rayon 2 rayon_tete 0.5" gives 2
// and 0.5, while "rayon_base 3 rayon 1" gives 1 and 1.
void readConeRadius(ParserState& parser, ConeValues& cone) {
  cone.baseRadius = cone.topRadius = placeRadius(parser, expectNumber(parser.lexer));
}
void readConeBaseRadius(ParserState& parser, ConeValues& cone) { cone.baseRadius = placeRadius(parser, expectNumber(parser.lexer)); }
void readConeTopRadius(ParserState& parser, ConeValues& cone) { cone.topRadius = placeRadius(parser, expectNumber(parser.lexer)); }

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
  // Left at 0 for a full disk; a larger value opens the hole of a ring.
  double innerRadius = 0;
};

void readDiskCentre(ParserState& parser, DiskValues& disk) { disk.centre = placePoint(parser, expectVector(parser.lexer)); }
// A direction is turned by the block but neither moved nor scaled, unlike the centre.
void readDiskNormal(ParserState& parser, DiskValues& disk) { disk.normal = placeDirection(parser, expectVector(parser.lexer)); }
void readOuterRadius(ParserState& parser, DiskValues& disk) { disk.outerRadius = placeRadius(parser, expectNumber(parser.lexer)); }
void readInnerRadius(ParserState& parser, DiskValues& disk) { disk.innerRadius = placeRadius(parser, expectNumber(parser.lexer)); }

// Two keywords lead to the outer radius, so a disk and a ring can each use their own wording; if
// both are written, the last one holds.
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

// The array has room for count vertices and comes from the pool as raw memory. Only the first
// given slots hold constructed vertices, so it must not be handed on before given equals count.
struct PolygonValues {
  Vec3* vertices = nullptr;
  int count = 0;  // from sommets
  int given = 0;  // sommet elements read; those beyond the count are not stored
};

void readPolygonVertex(ParserState& parser, PolygonValues& polygon) {
  Vec3 vertex = placePoint(parser, expectVector(parser.lexer));
  // Placement new is used because the slot holds no Vec3 yet. An extra vertex is dropped to stay
  // inside the array but still counted, so a fourth vertex for "sommets 3" makes given 4 and
  // parsePolygon notices.
  if (polygon.given < polygon.count) new (&polygon.vertices[polygon.given]) Vec3(vertex);
  polygon.given += 1;
}

constexpr ElementRule<PolygonValues> kPolygonElements[] = {
    {kwSommet, readPolygonVertex},
    {kwDecouper, readObjectCut<PolygonValues>},
};

// Must run before any vertex is read, because it supplies the array that readPolygonVertex fills.
// This is why sommets has to be the first element of a polygon.
PolygonValues readVertexCount(Lexer& lexer) {
  if (nextToken(lexer) != kwSommets) scriptError(lexer, "Nombre de Sommets dans Polygone attendu.");
  double count = expectNumber(lexer);
  // Tested as a double, before the conversion, because a value such as 1e12 does not fit an int.
  // The negated form also refuses a NaN, which fails both comparisons. A fraction inside the range
  // is cut off: 3.7 gives 3, whereas 2.9 is refused.
  if (!(count >= kFewestPolygonVertices && count <= kMostPolygonVertices)) {
    scriptError(lexer, "La liste des Sommets est invalide.");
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

// Vertices and normals advance separate counters, so a script may mix the two kinds freely; each
// kind keeps its own written order.
void readTriangleVertex(ParserState& parser, TriangleValues& triangle) {
  Vec3 vertex = placePoint(parser, expectVector(parser.lexer));
  // The guard protects the three slots while the counter goes on, so that a fourth vertex is
  // reported at the closing brace instead of being ignored.
  if (triangle.vertexCount < 3) triangle.vertices[triangle.vertexCount] = vertex;
  triangle.vertexCount += 1;
}

void readTriangleNormal(ParserState& parser, TriangleValues& triangle) {
  Vec3 normal = placeDirection(parser, expectVector(parser.lexer));
  if (triangle.normalCount < 3) triangle.normals[triangle.normalCount] = normal;
  triangle.normalCount += 1;
}

constexpr ElementRule<TriangleValues> kTriangleElements[] = {
    {kwSommet, readTriangleVertex},
    {kwNormale, readTriangleNormal},
    {kwDecouper, readObjectCut<TriangleValues>},
};

}  // namespace

void parseSphere(ParserState& parser) {
  SphereValues sphere;
  // Set before the elements are read, so that a written centre replaces it.
  sphere.centre = placedOrigin(parser);
  openStructure(parser.lexer);
  readElements(parser, sphere, kSphereElements, "Elément de Sphère inconnu.");
  finishObject(parser, createSphere(parser.placing, sphere.centre, sphere.radius, sphere.particules));
}

void parseQuadric(ParserState& parser) {
  QuadricValues quadric;
  quadric.centre = placedOrigin(parser);
  openStructure(parser.lexer);
  readElements(parser, quadric, kQuadricElements, "Elément de Quadrique inconnu.");
  // Checked once the closing brace is read, as the element may stand anywhere in the structure.
  // There is no default surface to fall back on.
  if (!quadric.componentsGiven) scriptError(parser.lexer, "Composantes de Quadrique manquantes.");
  finishObject(parser, createQuadric(parser.placing, quadric.centre, quadric.first, quadric.second));
  // Counted after linking, so only completed quadrics are included.
  ++parser.scene.statements.quadrics;
}

void parseCone(ParserState& parser) {
  ConeValues cone;
  // Both ends start at the same point, so a script that gives just one of them gets an axis
  // running from or to the block's origin.
  cone.base = cone.top = placedOrigin(parser);
  openStructure(parser.lexer);
  readElements(parser, cone, kConeElements, "Elément de Cône/Cylindre inconnu.");
  finishObject(parser, createCone(parser.placing, cone.base, cone.top, cone.baseRadius, cone.topRadius));
}

void parseDisk(ParserState& parser) {
  DiskValues disk;
  disk.centre = placedOrigin(parser);
  openStructure(parser.lexer);
  readElements(parser, disk, kDiskElements, "Elément de Disque/Anneau inconnu.");
  finishObject(parser, createDisk(parser.placing, disk.centre, disk.normal, disk.outerRadius, disk.innerRadius));
}

void parsePolygon(ParserState& parser) {
  openStructure(parser.lexer);
  PolygonValues polygon = readVertexCount(parser.lexer);
  readElements(parser, polygon, kPolygonElements, "Elément de Polygone inconnu.\nUn Sommet est attendu.");
  // Catches too few and too many vertices alike. It must precede createPolygon, which is told the
  // announced count and would otherwise be given unfilled slots.
  if (polygon.given != polygon.count) scriptError(parser.lexer, "La liste des Sommets est invalide.");
  finishObject(parser, createPolygon(parser.placing, polygon.count, polygon.vertices));
}

void parseSmoothTriangle(ParserState& parser) {
  TriangleValues triangle;
  openStructure(parser.lexer);
  readElements(parser, triangle, kTriangleElements, "Elément de Triangle lissé inconnu.");
  // Both counts must be exactly 3, since the creator receives the two arrays without any lengths.
  if (triangle.vertexCount != 3 || triangle.normalCount != 3) {
    scriptError(parser.lexer, "3 Sommets et 3 Normales par Triangle.");
  }
  finishObject(parser, createSmoothTriangle(parser.placing, triangle.vertices, triangle.normals));
}

}  // namespace renderer
