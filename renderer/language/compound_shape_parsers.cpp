// tresse, pseudotore, boite, helice and lissajous. Their points are written in the shape's own
// frame: the builders offset them by the centre and place them by the current block, so the
// centre is kept as written here.
#include "renderer/language/compound_shape_parsers.h"

#include <cfloat>

#include "renderer/language/structures.h"
#include "renderer/shapes/compound_shapes.h"
#include "renderer/language/cut_parser.h"

namespace renderer {

namespace {

// Single-precision values of the script, held inside the range of a float.
float toSingle(double value) {
  // Converting a double beyond float's range is undefined in C++, so 1e40 becomes FLT_MAX before
  // the cast. A NaN fails both comparisons and stays a NaN through the cast.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

// The components of a shape, read as numbers in their order.
template <int Count>
struct Components {
  double values[Count];
  // The numbering matches the "composante n°" of the error messages. The number must lie between 1
  // and Count, as nothing checks it here.
  double operator[](int number) const { return values[number - 1]; }  // numbered from 1
};

template <int Count>
Components<Count> readComponents(Lexer& lexer) {
  Components<Count> components;
  // The array starts uninitialised and this loop fills it all. A missing number stops the script
  // inside expectNumber, so a partly read set is never returned.
  for (double& value : components.values) value = expectNumber(lexer);
  return components;
}

// What a shape's statement has read so far.
template <class Parameters>
struct ShapeValues {
  // Elements left out of the statement keep the defaults of the parameter type.
  Parameters shape;
  // Set by the composantes readers and tested after the closing brace, because composantes may
  // stand anywhere among the elements. The pseudotorus has no such element and ignores the flag.
  bool componentsGiven = false;
};

// The elements every chain of beads accepts.
template <class Values>
void readChainCentre(ParserState& parser, Values& values) {
  // Calling placePoint here as well would apply the block's transform twice.
  values.shape.style.centre = expectVector(parser.lexer);
}
template <class Values>
void readCollier(ParserState& parser, Values& values) {
  values.shape.style.collier = toSingle(expectNumber(parser.lexer));
}
template <class Values>
void readPerles(ParserState& parser, Values& values) {
  values.shape.style.perles = true;
}
// A decouper inside the statement joins the pending cuts that every primitive of it takes.
template <class Values>
void readShapeCut(ParserState& parser, Values&) {
  // parseCut pushes onto parser.placing.pendingCuts, and the builder runs only after the whole
  // statement is read. A decouper therefore acts on the shape whether it comes before or after the
  // components.
  parseCut(parser);
}

using BraidValues = ShapeValues<BraidParameters>;

void readBraidComponents(ParserState& parser, BraidValues& values) {
  const Components<6> c = readComponents<6>(parser.lexer);
  BraidParameters& braid = values.shape;
  // Counts lose their fraction: 4.9 points become 4.
  braid.pointCount = truncatedInt32(c[1]);
  braid.beadRadius = toSingle(c[2]);
  braid.turns = truncatedInt32(c[3]);
  braid.windings = truncatedInt32(c[4]);
  braid.mainRadius = toSingle(c[5]);
  braid.windingRadius = toSingle(c[6]);
  // Reached only once all six numbers are read. Repeating composantes replaces all the earlier
  // values.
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

// Both ends are included. A NaN fails the comparisons, so callers that test !within refuse it too.
bool within(double value, double lowest, double highest) { return value >= lowest && value <= highest; }

// Radii of 0 or less, or no number at all, become 1.
double positiveOrOne(double value) { return value > 0 ? value : 1; }

void readTorusRadius(ParserState& parser, TorusValues& values) { values.shape.radius = positiveOrOne(expectNumber(parser.lexer)); }

// The tube is checked against the ring radius known when it is read.
void readTubeRadius(ParserState& parser, TorusValues& values) {
  values.shape.tubeRadius = positiveOrOne(expectNumber(parser.lexer));
  // Equal radii pass. The comparison uses the replaced value: rayon 0.5 rayon_tube -2 gives a tube
  // of 1 and is refused. Since the default ring radius is 3, a tube of 4 needs its larger rayon
  // written first.
  if (values.shape.tubeRadius > values.shape.radius) scriptError(parser.lexer, "Tube de pseudoTore trop épais.");
}

void readSegments(ParserState& parser, TorusValues& values) {
  constexpr std::int32_t kFewestSegments = 4;
  const std::int32_t segments = truncatedInt32(expectNumber(parser.lexer));
  // The minimum applies after truncation, so 2 becomes 4 while 6.7 becomes 6. Too few segments is
  // corrected rather than reported.
  values.shape.segments = segments < kFewestSegments ? kFewestSegments : segments;
}

// The method is checked as written: 2.5 is refused, 1.5 is method 1.
void readMethod(ParserState& parser, TorusValues& values) {
  const double method = expectNumber(parser.lexer);
  // Truncating before this check would turn 2.5 into 2 and let it through.
  if (!within(method, kBeadRing, kSmoothTriangles)) scriptError(parser.lexer, "PseudoTore : méthode incorrecte.");
  values.shape.method = truncatedInt32(method);
}

// Each value has an element of its own and there is no composantes, so an empty pseudotore is
// complete.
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

// Despite its keyword, centre gives a corner. The box extends from it towards negative x by the
// width, and towards positive y by the depth and positive z by the height: corner (10, 20, 30)
// with width 4, depth 2 and height 6 spans (6, 20, 30) to (10, 22, 36).
void readBoxCorner(ParserState& parser, BoxParameters& box) { box.corner = expectVector(parser.lexer); }
void readBoxWidth(ParserState& parser, BoxParameters& box) { box.width = expectNumber(parser.lexer); }
void readBoxHeight(ParserState& parser, BoxParameters& box) { box.height = expectNumber(parser.lexer); }
void readBoxDepth(ParserState& parser, BoxParameters& box) { box.depth = expectNumber(parser.lexer); }
void readBoxCut(ParserState& parser, BoxParameters&) { parseCut(parser); }

// collier and perles are absent because a box is made of polygons and has no beads or rods.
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
void readHelixComponents(ParserState& parser, HelixValues& values) {
  // All seven numbers are consumed before the first check, so an error about component 3 is
  // reported at the seventh token.
  const Components<7> c = readComponents<7>(parser.lexer);
  // Written as a negated <= so that a NaN is refused as well; a plain > would let it pass. Equal
  // radii are accepted.
  if (!(c[3] <= c[1])) scriptError(parser.lexer, "Hélice : composante n°3 incorrecte.");
  if (!(c[4] <= c[2])) scriptError(parser.lexer, "Hélice : composante n°4 incorrecte.");
  const std::int32_t turns = truncatedInt32(c[6]), pointsPerTurn = truncatedInt32(c[7]);
  // The truncated values are what the builder receives, so 0.5 turns counts as 0 and 3.9 points
  // per turn as 3, and both are refused.
  if (turns < 1) scriptError(parser.lexer, "Hélice : composante n°6 incorrecte.");
  if (pointsPerTurn < 4) scriptError(parser.lexer, "Hélice : composante n°7 incorrecte.");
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
void readLissajousComponents(ParserState& parser, LissajousValues& values) {
  const Components<9> c = readComponents<9>(parser.lexer);
  // Checking the written number refuses 5.5, which truncation would have turned into a valid 5. A
  // value such as 1.9 passes and becomes 1.
  if (!within(c[1], 1, 5)) scriptError(parser.lexer, "Lissajous : composante n°1 incorrecte.");
  static const char* const kExponentErrors[] = {"Lissajous : composante n°7 incorrecte.",
                                                 "Lissajous : composante n°8 incorrecte.",
                                                 "Lissajous : composante n°9 incorrecte."};
  LissajousParameters& curve = values.shape;
  for (int i = 0; i < 3; ++i) {
    // The index i pairs exponent i with component 7 + i and its message, so 9.5 in component 8
    // reports n°8 instead of becoming 9.
    if (!within(c[7 + i], 1, 9)) scriptError(parser.lexer, kExponentErrors[i]);
    curve.exponents[i] = truncatedInt32(c[7 + i]);
  }
  curve.kind = truncatedInt32(c[1]);
  curve.pointCount = truncatedInt32(c[2]);
  curve.beadRadius = c[3];
  // The amplitude is a whole number here, so any fraction written in the script is dropped, unlike
  // the bead radius and the frequencies, which stay doubles.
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

void parseBraid(ParserState& parser) {
  BraidValues values;
  openStructure(parser.lexer);
  readElements(parser, values, kBraidElements, "Elément de Tresse attendu.");
  // Tested after readElements, so the error is reported at the closing brace and nothing has been
  // built yet.
  if (!values.componentsGiven) scriptError(parser.lexer, "Composantes de Tresse manquantes.");
  // parser.placing hands the builder the current block, the material and the pending cuts,
  // including those read within this statement.
  buildBraid(parser.scene, parser.placing, values.shape);
}

void parsePseudoTorus(ParserState& parser) {
  TorusValues values;
  openStructure(parser.lexer);
  readElements(parser, values, kTorusElements, "Elément de PseudoTore attendu.");
  // No completeness check is needed: with nothing written, the defaults give four beads and four
  // rods on a ring of radius 3 with a tube of 0.5.
  buildPseudoTorus(parser.scene, parser.placing, values.shape);
}

void parseBox(ParserState& parser) {
  // Every element is optional, so an empty boite still builds six polygons from the defaults.
  BoxParameters box;
  openStructure(parser.lexer);
  readElements(parser, box, kBoxElements, "Elément de Boîte attendu.");
  buildBox(parser.scene, parser.placing, box);
}

void parseHelix(ParserState& parser) {
  HelixValues values;
  openStructure(parser.lexer);
  readElements(parser, values, kHelixElements, "Elément d'Hélice attendu.");
  // A helix has no usable default components, so collier, perles or a centre alone do not make a
  // complete statement.
  if (!values.componentsGiven) scriptError(parser.lexer, "Composantes d'Hélice manquantes.");
  buildHelix(parser.scene, parser.placing, values.shape);
}

void parseLissajous(ParserState& parser) {
  LissajousValues values;
  openStructure(parser.lexer);
  readElements(parser, values, kLissajousElements, "Elément de courbe de Lissajous attendu.");
  if (!values.componentsGiven) scriptError(parser.lexer, "Courbe de Lissajous : composantes manquantes.");
  // Kind and exponents are already within their ranges here, because a failed check ends the parse
  // before this call.
  buildLissajous(parser.scene, parser.placing, values.shape);
}

}  // namespace renderer
