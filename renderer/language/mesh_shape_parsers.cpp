#include "renderer/language/mesh_shape_parsers.h"

#include <cfloat>
#include <cmath>

#include "renderer/runtime/console.h"
#include "renderer/language/structures.h"
#include "renderer/shapes/fractal_terrain.h"
#include "renderer/shapes/revolution.h"
#include "renderer/shapes/trigonolith.h"
#include "renderer/runtime/fatal_stop.h"
#include "renderer/language/cut_parser.h"

namespace renderer {

namespace {

// The builders compute in single precision; a script value beyond its range is held at the
// largest one instead of overflowing the conversion.
float toSingle(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<float>(std::fmin(std::fmax(value, -static_cast<double>(FLT_MAX)), static_cast<double>(FLT_MAX)));
}

MeshPoint toMeshPoint(Vec3 point) { return {toSingle(point.x), toSingle(point.y), toSingle(point.z)}; }

// A decouper inside the structure joins the pending cuts that every triangle of it takes.
template <class Values>
void readShapeCut(ParserState& parser, Values&) {
  parseCut(parser);
}

void stopOnMeshFailure(Lexer& lexer, MeshStatus status) {
  switch (status) {
    case MeshStatus::kBuilt: return;
    case MeshStatus::kInputMissing: scriptError(lexer, "Fichier trigonolithe introuvable ou inexistant.");
    case MeshStatus::kOutOfMemory: scriptError(lexer, "Erreur d'allocation mémoire.");
    case MeshStatus::kWorkFileFailed:
      consolePrint("\nS T O P !\nImpossible d'utiliser fichiers temporaires.\nDisque dur probablement saturé...");
      fatalStop(1);
  }
}

struct RevolutionValues {
  int steps = 0;
  int count = 0;
  ProfilePoint profile[kMostProfilePoints];
  bool listGiven = false;
};

void readProfileList(ParserState& parser, RevolutionValues& revolution) {
  for (int point = 0; point < revolution.count; ++point) {
    revolution.profile[point].u = toSingle(expectNumber(parser.lexer));
    revolution.profile[point].v = toSingle(expectNumber(parser.lexer));
  }
  revolution.listGiven = true;
}

constexpr ElementRule<RevolutionValues> kRevolutionElements[] = {
    {kwListe, readProfileList},
    {kwDecouper, readShapeCut<RevolutionValues>},
};

// pas, then sommets, come first in this order.
void readRevolutionHead(ParserState& parser, RevolutionValues& revolution) {
  if (nextToken(parser.lexer) != kwPas) scriptError(parser.lexer, "Pas attendu en premier.");
  revolution.steps = truncatedInt32(expectNumber(parser.lexer));
  if (revolution.steps < kFewestRevolutionSteps) revolution.steps = kFewestRevolutionSteps;
  if (nextToken(parser.lexer) != kwSommets) scriptError(parser.lexer, "Nombre de Sommets pour Surface de révolution attendu.");
  const double count = expectNumber(parser.lexer);
  // The profile is held in a table of 32 points, and a single point turns into nothing.
  if (!(count >= 2 && count <= kMostProfilePoints)) {
    scriptError(parser.lexer, "Surface de révolution : de 2 à 32 Sommets.");
  }
  revolution.count = static_cast<int>(count);
}

struct TerrainElements {
  TerrainValues values;
  bool componentsGiven = false;
  bool extentGiven = false;
};

void readTerrainComponents(ParserState& parser, TerrainElements& terrain) {
  terrain.values.roughness = toSingle(expectNumber(parser.lexer));
  terrain.values.scale = toSingle(expectNumber(parser.lexer));
  terrain.values.levels = truncatedInt32(expectNumber(parser.lexer));
  // Each level multiplies the triangles by four; below one level the triangle stays whole.
  if (terrain.values.levels > kMostTerrainLevels) scriptError(parser.lexer, "Terrain fractal : 15 niveaux au plus.");
  terrain.componentsGiven = true;
}

// The corners are placed with the triangles, by the block current when they are made.
void readTerrainExtent(ParserState& parser, TerrainElements& terrain) {
  for (MeshPoint& corner : terrain.values.corners) corner = toMeshPoint(expectVector(parser.lexer));
  terrain.extentGiven = true;
}

constexpr ElementRule<TerrainElements> kTerrainElements[] = {
    {kwComposantes, readTerrainComponents},
    {kwEtendue, readTerrainExtent},
    {kwDecouper, readShapeCut<TerrainElements>},
};

}  // namespace

void parseRevolution(ParserState& parser) {
  RevolutionValues revolution;
  openStructure(parser.lexer);
  readRevolutionHead(parser, revolution);
  readElements(parser, revolution, kRevolutionElements, "Elément de Surface de révolution attendu.");
  if (!revolution.listGiven) scriptError(parser.lexer, "La Liste des sommets n'a pas été donnée.");
  stopOnMeshFailure(parser.lexer, buildSurfaceOfRevolution(parser.scene, parser.placing, revolution.profile, revolution.count, revolution.steps));
}

void parseTerrain(ParserState& parser) {
  TerrainElements terrain;
  openStructure(parser.lexer);
  readElements(parser, terrain, kTerrainElements, "Elément de Terrain fractal attendu.");
  if (!terrain.componentsGiven) scriptError(parser.lexer, "Terrain fractal : composantes manquantes.");
  if (!terrain.extentGiven) scriptError(parser.lexer, "Terrain fractal : étendue à spécifier.");
  stopOnMeshFailure(parser.lexer, buildFractalTerrain(parser.scene, parser.placing, terrain.values));
}

void parseTrigonolith(ParserState& parser) {
  nextToken(parser.lexer);
  stopOnMeshFailure(parser.lexer, buildTrigonolith(parser.scene, parser.placing, parser.searchList, tokenText(parser.lexer)));
}

}  // namespace renderer
