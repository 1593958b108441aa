/*
 * Turns the preprocessed text into the scene. parseScene loads the work file into memory, starts
 * the lexer on it and hands over to parseTopLevel, which looks up a parser for each statement by
 * its leading token; finishScene then closes open blocks and insists on an environment. The
 * environment's elements go through a table of their own to small readers that store straight into
 * scene.environment. Elements may come in any order, so values that depend on several of them are
 * derived in finishEnvironment, after the closing brace. ParserState carries the lexer, the scene
 * and the current group and material from one statement to the next.
 */
#include "renderer/language/parse_scene.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "renderer/runtime/console.h"
#include "renderer/runtime/run_state.h"
#include "renderer/language/compound_shape_parsers.h"
#include "renderer/language/mesh_shape_parsers.h"
#include "renderer/language/lexer.h"
#include "renderer/language/message_text.h"
#include "renderer/language/structures.h"
#include "renderer/runtime/fatal_stop.h"
#include "renderer/runtime/open_on_search_list.h"
#include "renderer/runtime/pool.h"
#include "renderer/language/light_parser.h"
#include "renderer/language/material_parser.h"
#include "renderer/language/block_parser.h"
#include "renderer/language/cut_parser.h"
#include "renderer/language/primitive_parsers.h"

namespace renderer {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Marks a last line the script did not give. A script that writes ligne_fin -1 gets the same
// treatment: finishEnvironment replaces it by the height.
constexpr std::int32_t kLastLineNotGiven = -1;
constexpr int kPaletteEntries = 256;
constexpr int kPaletteLineSize = 256;

// Truncation toward zero that saturates instead of overflowing on absurd script values.
std::int32_t toInt32(double value) {
  // NaN compares false with both limits below, so without this test it would reach the cast, which
  // is undefined for it.
  if (std::isnan(value)) return 0;
  // The limits are tested before the cast because converting an out-of-range double is undefined.
  // 1e300 gives INT32_MAX, while -3.7 passes both tests and becomes -3.
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

// Goes through 32 bits first, so NaN and huge values are already settled when the narrower range
// is applied: 99999 becomes 32767.
std::int16_t toInt16(double value) {
  std::int32_t wide = toInt32(value);
  if (wide > INT16_MAX) return INT16_MAX;
  if (wide < INT16_MIN) return INT16_MIN;
  return static_cast<std::int16_t>(wide);
}

// Consumes the brace; on any other token the run stops with that token as the current one, which
// the error message shows.
void expectOpenBrace(Lexer& lexer) {
  if (nextToken(lexer) != kOpenBrace) scriptError(lexer, "Accolade ouvrante oubliée.\n");
}

// Reads one palette line of at most 256 characters; a longer line is consumed whole so that
// the next entry comes from the next line.
bool readPaletteLine(std::FILE* file, char* line) {
  if (!std::fgets(line, kPaletteLineSize, file)) return false;
  // No newline means either a line longer than the buffer or a last line without its newline. In
  // the second case the loop below meets EOF at once and the text already read still counts.
  if (!std::strchr(line, '\n')) {
    // An int, because EOF must stay distinct from every byte value.
    int c;
    do c = std::getc(file); while (c != '\n' && c != EOF);
  }
  return true;
}

// Three decimal integers as "%d %d %d" reads them; missing or malformed values stay 0.
void readThreeIntegers(const char* line, long values[3]) {
  const char* cursor = line;
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    long value = std::strtol(cursor, &end, 10);
    // strtol leaves end at cursor when it finds no number. Stopping there keeps the remaining
    // zeros of the caller: "4 5" gives 4, 5, 0 and "rouge" gives 0, 0, 0.
    if (end == cursor) return;
    values[i] = value;
    cursor = end;
  }
}

// Fills all 256 entries, one line per entry, whatever the file's length. Lines past the 256th are
// ignored.
void loadPalette(Environment& environment, const SearchList* searchList, const char* name) {
  std::FILE* file = openOnSearchList(searchList, name, "r");
  if (!file) {
    printWithUpperName("\nImpossible d'ouvrir le fichier palette\n", name, " car introuvable.");
    fatalStop(1);
  }
  char line[kPaletteLineSize];
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    // Cleared for each entry, so that a line absent from a short file stores black instead of
    // repeating the entry before it.
    long values[3] = {0, 0, 0};
    if (readPaletteLine(file, line)) readThreeIntegers(line, values);
    for (int channel = 0; channel < 3; ++channel) {
      // The conversion keeps the low eight bits: 255 stays 255, but 256 wraps to 0.
      environment.palette[entry][channel] = static_cast<unsigned char>(values[channel]);
    }
  }
  std::fclose(file);
  // Negative channels mark that the palette replaces a plain colour. A couleur element later in
  // the same structure overwrites the mark, though the table stays filled.
  environment.background = {-1, -1, -1};
}

// The file name is itself the token that selected this rule, so it is taken from the lexer without
// reading another one.
void readPalette(ParserState& parser, Environment& environment) { loadPalette(environment, parser.searchList, tokenText(parser.lexer)); }
void readBackgroundUp(ParserState& parser, Environment& environment) { environment.backgroundUp = expectVector(parser.lexer); }
void readBackgroundColour(ParserState& parser, Environment& environment) { environment.background = colourOf(expectVector(parser.lexer)); }

constexpr ElementRule<Environment> kBackgroundElements[] = {
    {kWordOrString, readPalette},  // a palette file's name
    {kwOrientationZ, readBackgroundUp},
    {kwCouleur, readBackgroundColour},
};

// `fond`: a colour, or a structure naming a palette file with its gradient axis.
void parseBackground(ParserState& parser, Environment& environment) {
  const int code = nextToken(parser.lexer);
  if (code == kNumber) {
    // The number is the first component of the colour, so it goes back for expectVector to read
    // all three.
    ungetToken(parser.lexer);
    environment.background = colourOf(expectVector(parser.lexer));
    return;
  }
  if (code != kOpenBrace) scriptError(parser.lexer, "Définition de Fond incorrecte.");
  readElements(parser, environment, kBackgroundElements, "Terme inattendu dans structure Fond.");
}

std::int32_t parseAntialiasMode(Lexer& lexer) {
  switch (nextToken(lexer)) {
    case kwNul: return kAntialiasNone;
    case kwSoigne: return kAntialiasCareful;
    case kwRapide: return kAntialiasFast;
    case kwRecursif: return kAntialiasRecursive;
    // No return follows because scriptError ends the run; the same holds in parseProjection.
    default: scriptError(lexer, "Paramètre d'Anti-crénelage inconnu.");
  }
}

std::int16_t parseProjection(Lexer& lexer) {
  switch (nextToken(lexer)) {
    case kwPhotographique: return kPhotographic;
    case kwOrthogonale: return kOrthogonal;
    case kwUniverselle: return kUniversal;
    case kwArchitecturale: return kArchitectural;
    default: scriptError(lexer, "Paramètre de Perspective inconnu.");
  }
}

// The fields every environment structure starts from; the others keep their values.
void resetEnvironmentDefaults(Environment& environment) {
  // A second environment structure begins here too: its fog returns to 0 and its quantity to 8,
  // while the resolution, the depth limit and the switches carry over from the first.
  environment.proportionalFactor = 1.0;
  environment.ambient = {};
  environment.background = {};
  environment.backgroundUp = {};
  environment.aperture = 0;
  environment.focalDistance = 0;
  environment.quantity = 8;
  environment.projection = kPhotographic;
  environment.fog = 0;
  environment.firstLine = 0;
  environment.lastLine = kLastLineNotGiven;
}

void readCameraPosition(ParserState& parser, Environment& environment) { environment.cameraPosition = expectVector(parser.lexer); }
void readAimedPoint(ParserState& parser, Environment& environment) { environment.aimedPoint = expectVector(parser.lexer); }
void readUpVector(ParserState& parser, Environment& environment) { environment.upVector = expectVector(parser.lexer); }
// Degrees for the full angle become radians for half of it: 60 gives 60 * 0.5 * pi / 180 = pi / 6.
void readFieldOfView(ParserState& parser, Environment& environment) { environment.halfAngle = expectNumber(parser.lexer) * 0.5 * kPi / 180.0; }
// Shares halfAngle with champ_visuel but stores the number unconverted, so whichever of the two
// elements comes last decides.
void readWidth(ParserState& parser, Environment& environment) { environment.halfAngle = expectNumber(parser.lexer); }
void readResolution(ParserState& parser, Environment& environment) {
  // Two statements rather than two arguments of one call, since the order of the reads decides
  // which number is the width.
  environment.width = toInt32(expectNumber(parser.lexer));
  environment.height = toInt32(expectNumber(parser.lexer));
}
void readBackground(ParserState& parser, Environment& environment) { parseBackground(parser, environment); }
void readFirstLine(ParserState& parser, Environment& environment) { environment.firstLine = toInt32(expectNumber(parser.lexer)); }
void readLastLine(ParserState& parser, Environment& environment) { environment.lastLine = toInt32(expectNumber(parser.lexer)); }
void readProportionalFactor(ParserState& parser, Environment& environment) {
  // The camera's height is its width divided by this factor: 0 would draw only background.
  environment.proportionalFactor = expectNumber(parser.lexer);
  if (environment.proportionalFactor == 0) scriptError(parser.lexer, "Facteur proportionnel nul impossible.");
}
void readAmbientLight(ParserState& parser, Environment& environment) { environment.ambient = colourOf(expectVector(parser.lexer)); }
void readFog(ParserState& parser, Environment& environment) { environment.fog = expectNumber(parser.lexer); }
void readAperture(ParserState& parser, Environment& environment) { environment.aperture = expectNumber(parser.lexer); }
void readFocalDistance(ParserState& parser, Environment& environment) { environment.focalDistance = expectNumber(parser.lexer); }
void readAntialias(ParserState& parser, Environment& environment) { environment.antialias = parseAntialiasMode(parser.lexer); }
void readDepthLimit(ParserState& parser, Environment& environment) { environment.depthLimit = toInt32(expectNumber(parser.lexer)); }
// The switches take no value: the word alone sets them. No element sets this one back to 0, so it
// also holds through a later environment structure.
void setNoShadows(ParserState& parser, Environment& environment) { environment.noShadows = 1; }
void readQuantity(ParserState& parser, Environment& environment) { environment.quantity = toInt16(expectNumber(parser.lexer)); }
void setArtefact(ParserState& parser, Environment& environment) { environment.artefact = 1; }
void readThreshold(ParserState& parser, Environment& environment) { environment.threshold = toInt32(expectNumber(parser.lexer)); }
void setCaustics(ParserState& parser, Environment& environment) { environment.caustics = 1; }
// Here the word's presence stores 0, unlike the other switches, which store 1.
void clearLimitedRefraction(ParserState& parser, Environment& environment) { environment.limitedRefraction = 0; }
void readObjectsPerEnvelope(ParserState& parser, Environment& environment) {
  environment.objectsPerEnvelope = toInt32(expectNumber(parser.lexer));
}
void readProjection(ParserState& parser, Environment& environment) { environment.projection = parseProjection(parser.lexer); }
void setStochastic(ParserState& parser, Environment& environment) { environment.stochastic = 1; }

// When a reader runs, its element's word is already consumed and just the values remain to be
// read. An element given twice overwrites its first value. A new element needs a keyword code, a
// reader and a row here.
constexpr ElementRule<Environment> kEnvironmentElements[] = {
    {kwPositionCamera, readCameraPosition},
    {kwPointeVers, readAimedPoint},
    {kwOrientationZ, readUpVector},
    {kwChampVisuel, readFieldOfView},
    {kwLargeur, readWidth},
    {kwResolution, readResolution},
    {kwFond, readBackground},
    {kwLigneDebut, readFirstLine},
    {kwLigneFin, readLastLine},
    {kwFacteurProportionnel, readProportionalFactor},
    {kwAmbiante, readAmbientLight},
    {kwBrouillard, readFog},
    {kwOuvertureDiaphragme, readAperture},
    {kwProfondeurChamp, readFocalDistance},
    {kwAntiCrenelage, readAntialias},
    {kwLimiteRayTracing, readDepthLimit},
    {kwSansOmbre, setNoShadows},
    {kwQuantite, readQuantity},
    {kwArtefact, setArtefact},
    {kwSeuil, readThreshold},
    {kwCaustiques, setCaustics},
    {kwRefractionLimitee, clearLimitedRefraction},
    {kwEnveloppe, readObjectsPerEnvelope},
    {kwPerspective, readProjection},
    {kwStochastique, setStochastic},
};

// Derives the values that depend on several elements. It must run after the whole structure is
// read: ligne_fin may precede resolution, and the camera may follow the aperture.
void finishEnvironment(Environment& environment) {
  // Comes first because the background may borrow this vector below and expects it at unit length.
  normalise(environment.upVector);
  // An open aperture without a focal distance focuses on the aimed point: a camera at 0 0 -10
  // aimed at 0 0 0 gets 10. With no aperture the distance stays 0.
  if (environment.aperture > 0 && environment.focalDistance == 0) {
    environment.focalDistance = length(environment.aimedPoint - environment.cameraPosition);
  }
  if (environment.lastLine == kLastLineNotGiven) environment.lastLine = environment.height;
  // Copied once the elements are read, so it holds the final colour, or the negative palette mark.
  environment.engineBackground = environment.background;
  const Vec3& up = environment.backgroundUp;
  // Zero is the value set by the reset, so it means no axis was given. A script that writes 0 0 0
  // also lands here, which keeps a null vector away from normalise.
  if (up.x == 0 && up.y == 0 && up.z == 0) {
    environment.backgroundUp = environment.upVector;
  } else {
    normalise(environment.backgroundUp);
  }
}

void parseEnvironment(ParserState& parser) {
  Environment& environment = parser.scene.environment;
  resetEnvironmentDefaults(environment);
  expectOpenBrace(parser.lexer);
  readElements(parser, environment, kEnvironmentElements, "Elément d'Environnement inconnu.");
  finishEnvironment(environment);
  // Set after the structure is complete; finishScene relies on this flag rather than on any
  // field's value.
  parser.environmentRead = true;
}

// The token after the keyword is the included file's name. enterFile and leaveFile bracket its
// text so that error messages can give that file's name and its own line numbers.
void readNewFile(ParserState& parser) {
  nextToken(parser.lexer);
  enterFile(parser.lexer, tokenText(parser.lexer));
}

void readPopFile(ParserState& parser) { leaveFile(parser.lexer); }

void readMaterial(ParserState& parser) { parser.placing.currentMaterial = parseMaterial(parser); }

using StatementParser = void (*)(ParserState&);

struct TopLevelStatement {
  int code;
  StatementParser parse;
};

// Tokens without a row, such as a number or a stray closing brace, are refused at the top level.
// Closing words like those of a block or a cut group are statements of their own, so a group may
// span many statements.
constexpr TopLevelStatement kTopLevelStatements[] = {
    {kwBbNewfile, readNewFile},
    {kwBbPopfile, readPopFile},
    {kwEnvironnement, parseEnvironment},
    {kwBloc, parseBlock},
    {kwFinBloc, endBlock},
    {kwSourceLumineuse, parseLightSource},
    {kwMatiere, readMaterial},
    {kwSphere, parseSphere},
    {kwCone, parseCone},
    {kwPolygone, parsePolygon},
    {kwTriangleLisse, parseSmoothTriangle},
    {kwAnneau, parseDisk},
    {kwQuadrique, parseQuadric},
    {kwTresse, parseBraid},
    {kwPseudotore, parsePseudoTorus},
    {kwBoite, parseBox},
    {kwHelice, parseHelix},
    {kwLissajous, parseLissajous},
    {kwRevolution, parseRevolution},
    {kwTerrain, parseTerrain},
    {kwTrigonolithe, parseTrigonolith},
    {kwDecouper, parseCut},  // a lone cut clips the next object only
    {kwDecouperEnsemble, parseCutGroup},
    {kwFinEnsemble, endCutGroup},
};

// Returns null for an unknown code and leaves the report to the caller, which still has the lexer
// at the offending token.
StatementParser findStatement(int code) {
  for (const TopLevelStatement& statement : kTopLevelStatements) {
    if (statement.code == code) return statement.parse;
  }
  return nullptr;
}

// Prints the code and the token before scriptError adds the line and its message. The token goes
// through printWholeText because its length is not bounded here.
[[noreturn]] void rejectStatement(const Lexer& lexer, int code) {
  consolePrint("\nPréprocesseur retourne erreur %d '", code);
  printWholeText(tokenText(lexer));
  consolePrint("'");
  scriptError(lexer, "Terme inconnu.");
}

// The whole work file in memory, ended by a NUL (the preprocessor writes none inside): the
// lexer then takes its words and numbers a run at a time.
std::string readWholeFile(std::FILE* file) {
  std::string text;
  // The size merely serves to reserve memory. If seeking fails the read loop below still collects
  // the text, growing the string as it goes.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) text.reserve(static_cast<std::size_t>(size));
    // Without this the reads would start at the end and return nothing.
    std::rewind(file);
  }
  char block[1 << 16];
  for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, read);
  return text;
}

}  // namespace

void parseScene(Scene& scene, const SearchList* searchList, const char* sceneName, const char* preprocessedName) {
  // The run's own work file, in the current directory: never one found elsewhere.
  std::FILE* file = std::fopen(preprocessedName, "r");
  if (!file) {
    printWithUpperName("\nS T O P !\nImpossible d'ouvrir ", preprocessedName, "");
    fatalStop(1);
  }
  // Declared before the parser and const, so the characters handed to the lexer outlive it and do
  // not move while it reads.
  const std::string text = readWholeFile(file);
  std::fclose(file);
  // A name longer than the field is cut, and the result is still ended by a NUL.
  std::snprintf(scene.sceneName, sizeof scene.sceneName, "%s", sceneName);
  ParserState parser(scene, searchList);
  parser.placing.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble");  // the root group
  // The lexer gets the scene's name, not the work file's, so that errors refer to the script the
  // user wrote.
  startLexerOnText(parser.lexer, text.c_str(), sceneName);
  parseTopLevel(parser);
  finishScene(parser);
}

// Needs a lexer already started on a text. It clears the environment flag itself, so a reused
// ParserState does not carry the flag over from an earlier text.
void parseTopLevel(ParserState& parser) {
  parser.environmentRead = false;
  // Each statement parser consumes its statement to the end, so the next token read here begins a
  // new one.
  for (int code = nextToken(parser.lexer); code != kEndOfText; code = nextToken(parser.lexer)) {
    StatementParser parse = findStatement(code);
    if (!parse) rejectStatement(parser.lexer, code);
    parse(parser);
  }
}

void finishScene(ParserState& parser) {
  // Blocks are closed before the environment is checked, so this happens even when the run then
  // stops for lack of one.
  closeOpenBlocks(parser);
  if (!parser.environmentRead) {
    consolePrint("\nNe trouve pas la structure d'Environnement.");
    fatalStop(1);
  }
  consolePrint("\nSources lumineuses : %d\n", parser.scene.lightCount);
}

}  // namespace renderer
