// bloc ... fin_bloc: a stack of transforms, the top one placing everything written inside it.
#include "renderer/language/block_parser.h"

#include "renderer/runtime/pool.h"
#include "renderer/language/structures.h"

namespace renderer {

namespace {

void readRotation(ParserState& parser, Block& block) { pivoter(block.matrix, expectVector(parser.lexer)); }
void readTranslation(ParserState& parser, Block& block) { deplacer(block.matrix, expectVector(parser.lexer)); }

// One number is a uniform scale; three numbers scale each axis.
void readScale(ParserState& parser, Block& block) {
  double first = expectNumber(parser.lexer);
  if (nextToken(parser.lexer) != kNumber) {
    ungetToken(parser.lexer);
    ajusterUniform(block.matrix, first);
    return;
  }
  double second = tokenValue(parser.lexer);
  double third = expectNumber(parser.lexer);
  ajuster(block.matrix, {first, second, third});
}

constexpr ElementRule<Block> kBlockElements[] = {
    {kwPivoter, readRotation},
    {kwDeplacer, readTranslation},
    {kwAjuster, readScale},
};

}  // namespace

void parseBlock(ParserState& parser) {
  Block* block = allocateRecord<Block>("≡ Structure de Bloc");
  block->parent = parser.placing.currentBlock;
  parser.placing.currentBlock = block;
  openStructure(parser.lexer);
  readElements(parser, *block, kBlockElements, "Elément de structure de Bloc inconnu.");
  // The block's own operations act first, then those of the enclosing block.
  if (block->parent) multiply(block->matrix, block->parent->matrix, block->matrix);
}

void endBlock(ParserState& parser) {
  if (!parser.placing.currentBlock) scriptError(parser.lexer, "Ne peut traiter un Bloc vide...");
  parser.placing.currentBlock = parser.placing.currentBlock->parent;
}

void closeOpenBlocks(ParserState& parser) { parser.placing.currentBlock = nullptr; }

Vec3 placePoint(const ParserState& parser, Vec3 point) {
  if (parser.placing.currentBlock) transformPoint(parser.placing.currentBlock->matrix, point, point);
  return point;
}

// transformDirection's length depends on the direction itself; vertex normals are blended by
// their lengths, so the written length is kept and only the direction is transformed.
Vec3 placeDirection(const ParserState& parser, Vec3 direction) {
  if (!parser.placing.currentBlock) return direction;
  double writtenLength = length(direction);
  Vec3 placed;
  transformDirection(parser.placing.currentBlock->matrix, direction, placed);
  normalise(placed);
  return writtenLength > 0 ? placed * writtenLength : placed;
}

double placeRadius(const ParserState& parser, double radius) {
  if (!parser.placing.currentBlock) return radius;
  return radius / parser.placing.currentBlock->matrix.at(3, 3);
}

}  // namespace renderer
