// tresse, pseudotore, boite, helice and lissajous. Their points are written in the shape's own
// frame: the builders offset them by the centre and place them by the current block, so the
// centre is kept as written here.
#include "renderer/language/compound_shape_parsers.h"

#include <cfloat>

#include "renderer/language/structures.h"
#include "renderer/shapes/compound_shapes.h"
#include "renderer/language/cut_parser.h"

namespace {

// Single-precision values of the script, held inside the range of a float.
float toSingle(double value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

// The components of a shape, read as numbers in their order.
template <int Count>
struct Components {
  double values[Count];
  double operator[](int number) const { return values[number - 1]; }  // numbered from 1
};

template <int Count>
Components<Count> readComponents() {
  Components<Count> components;
  for (double& value : components.values) value = expectNumber();
  return components;
}

// What a shape's statement has read so far.
template <class Parameters>
struct ShapeValues {
  Parameters shape;
  bool componentsGiven = false;
};

// The elements every chain of beads accepts.
template <class Values>
void readChainCentre(Scene&, Values& values) {
  values.shape.style.centre = expectVector();
}
template <class Values>
void readCollier(Scene&, Values& values) {
  values.shape.style.collier = toSingle(expectNumber());
}
template <class Values>
void readPerles(Scene&, Values& values) {
  values.shape.style.perles = true;
}
// A decouper inside the statement joins the pending cuts that every primitive of it takes.
template <class Values>
void readShapeCut(Scene& scene, Values&) {
  parseCut(scene);
}

using BraidValues = ShapeValues<BraidParameters>;

void readBraidComponents(Scene&, BraidValues& values) {
  const Components<6> c = readComponents<6>();
  BraidParameters& braid = values.shape;
  braid.pointCount = truncatedInt32(c[1]);
  braid.beadRadius = toSingle(c[2]);
  braid.turns = truncatedInt32(c[3]);
  braid.windings = truncatedInt32(c[4]);
  braid.mainRadius = toSingle(c[5]);
  braid.windingRadius = toSingle(c[6]);
  values.componentsGiven = true;
}

constexpr ElementRule<BraidValues> kBraidElements[] = {
    {kwCentre, readChainCentre<BraidValues>},  // centre, position
    {kwComposantes, readBraidComponents},
    {kwCollier, readCollier<BraidValues>},
    {kwPerles, readPerles<BraidValues>},
    {kwDecouper, readShapeCut<BraidValues>},
};

using TorusValues = ShapeValues<PseudoTorusParameters>;

bool within(double value, double lowest, double highest) { return value >= lowest && value <= highest; }

// Radii of 0 or less, or no number at all, become 1.
double positiveOrOne(double value) { return value > 0 ? value : 1; }

void readTorusRadius(Scene&, TorusValues& values) { values.shape.radius = positiveOrOne(expectNumber()); }

// The tube is checked against the ring radius known when it is read.
void readTubeRadius(Scene&, TorusValues& values) {
  values.shape.tubeRadius = positiveOrOne(expectNumber());
  if (values.shape.tubeRadius > values.shape.radius) scriptError("Tube de pseudoTore trop épais.");
}

void readSegments(Scene&, TorusValues& values) {
  constexpr std::int32_t kFewestSegments = 4;
  const std::int32_t segments = truncatedInt32(expectNumber());
  values.shape.segments = segments < kFewestSegments ? kFewestSegments : segments;
}

// The method is checked as written: 2.5 is refused, 1.5 is method 1.
void readMethod(Scene&, TorusValues& values) {
  const double method = expectNumber();
  if (!within(method, kBeadRing, kSmoothTriangles)) scriptError("PseudoTore : méthode incorrecte.");
  values.shape.method = truncatedInt32(method);
}

constexpr ElementRule<TorusValues> kTorusElements[] = {
    {kwCentre, readChainCentre<TorusValues>},
    {kwRayon, readTorusRadius},
    {kwRayonTube, readTubeRadius},
    {kwSegments, readSegments},
    {kwCollier, readCollier<TorusValues>},
    {kwMethode, readMethod},
    {kwPerles, readPerles<TorusValues>},
    {kwDecouper, readShapeCut<TorusValues>},
};

void readBoxCorner(Scene&, BoxParameters& box) { box.corner = expectVector(); }
void readBoxWidth(Scene&, BoxParameters& box) { box.width = expectNumber(); }
void readBoxHeight(Scene&, BoxParameters& box) { box.height = expectNumber(); }
void readBoxDepth(Scene&, BoxParameters& box) { box.depth = expectNumber(); }
void readBoxCut(Scene& scene, BoxParameters&) { parseCut(scene); }

constexpr ElementRule<BoxParameters> kBoxElements[] = {
    {kwCentre, readBoxCorner},
    {kwLargeur, readBoxWidth},
    {kwHauteur, readBoxHeight},
    {kwProfondeur, readBoxDepth},
    {kwDecouper, readBoxCut},
};

using HelixValues = ShapeValues<HelixParameters>;

// The bead radii may not exceed the helix radii; the turn count and the points per turn are
// checked once truncated.
void readHelixComponents(Scene&, HelixValues& values) {
  const Components<7> c = readComponents<7>();
  if (!(c[3] <= c[1])) scriptError("Hélice : composante n°3 incorrecte.");
  if (!(c[4] <= c[2])) scriptError("Hélice : composante n°4 incorrecte.");
  const std::int32_t turns = truncatedInt32(c[6]), pointsPerTurn = truncatedInt32(c[7]);
  if (turns < 1) scriptError("Hélice : composante n°6 incorrecte.");
  if (pointsPerTurn < 4) scriptError("Hélice : composante n°7 incorrecte.");
  HelixParameters& helix = values.shape;
  helix.startRadius = c[1];
  helix.endRadius = c[2];
  helix.startBeadRadius = c[3];
  helix.endBeadRadius = c[4];
  helix.height = c[5];
  helix.turns = turns;
  helix.pointsPerTurn = pointsPerTurn;
  values.componentsGiven = true;
}

constexpr ElementRule<HelixValues> kHelixElements[] = {
    {kwCentre, readChainCentre<HelixValues>},
    {kwComposantes, readHelixComponents},
    {kwCollier, readCollier<HelixValues>},
    {kwPerles, readPerles<HelixValues>},
    {kwDecouper, readShapeCut<HelixValues>},
};

using LissajousValues = ShapeValues<LissajousParameters>;

// The kind and the exponents are checked as written, before truncation.
void readLissajousComponents(Scene&, LissajousValues& values) {
  const Components<9> c = readComponents<9>();
  if (!within(c[1], 1, 5)) scriptError("Lissajous : composante n°1 incorrecte.");
  static const char* const kExponentErrors[] = {"Lissajous : composante n°7 incorrecte.",
                                                 "Lissajous : composante n°8 incorrecte.",
                                                 "Lissajous : composante n°9 incorrecte."};
  LissajousParameters& curve = values.shape;
  for (int i = 0; i < 3; ++i) {
    if (!within(c[7 + i], 1, 9)) scriptError(kExponentErrors[i]);
    curve.exponents[i] = truncatedInt32(c[7 + i]);
  }
  curve.kind = truncatedInt32(c[1]);
  curve.pointCount = truncatedInt32(c[2]);
  curve.beadRadius = c[3];
  curve.amplitude = truncatedInt32(c[4]);
  curve.firstFrequency = c[5];
  curve.secondFrequency = c[6];
  values.componentsGiven = true;
}

constexpr ElementRule<LissajousValues> kLissajousElements[] = {
    {kwCentre, readChainCentre<LissajousValues>},
    {kwComposantes, readLissajousComponents},
    {kwCollier, readCollier<LissajousValues>},
    {kwPerles, readPerles<LissajousValues>},
    {kwDecouper, readShapeCut<LissajousValues>},
};

}  // namespace

void parseBraid(Scene& scene) {
  BraidValues values;
  openStructure();
  readElements(scene, values, kBraidElements, "Elément de Tresse attendu.");
  if (!values.componentsGiven) scriptError("Composantes de Tresse manquantes.");
  buildBraid(scene, values.shape);
}

void parsePseudoTorus(Scene& scene) {
  TorusValues values;
  openStructure();
  readElements(scene, values, kTorusElements, "Elément de PseudoTore attendu.");
  buildPseudoTorus(scene, values.shape);
}

void parseBox(Scene& scene) {
  BoxParameters box;
  openStructure();
  readElements(scene, box, kBoxElements, "Elément de Boîte attendu.");
  buildBox(scene, box);
}

void parseHelix(Scene& scene) {
  HelixValues values;
  openStructure();
  readElements(scene, values, kHelixElements, "Elément d'Hélice attendu.");
  if (!values.componentsGiven) scriptError("Composantes d'Hélice manquantes.");
  buildHelix(scene, values.shape);
}

void parseLissajous(Scene& scene) {
  LissajousValues values;
  openStructure();
  readElements(scene, values, kLissajousElements, "Elément de courbe de Lissajous attendu.");
  if (!values.componentsGiven) scriptError("Courbe de Lissajous : composantes manquantes.");
  buildLissajous(scene, values.shape);
}
