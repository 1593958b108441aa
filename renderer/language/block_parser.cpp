// bloc ... fin_bloc: a stack of transforms, the top one placing everything written inside it.
#include "renderer/language/block_parser.h"

#include "renderer/runtime/pool.h"
#include "renderer/language/structures.h"

namespace {

void readRotation(Scene&, Block& block) { pivoter(block.matrix, expectVector()); }
void readTranslation(Scene&, Block& block) { deplacer(block.matrix, expectVector()); }

// One number is a uniform scale; three numbers scale each axis.
void readScale(Scene&, Block& block) {
  double first = expectNumber();
  if (nextToken() != kNumber) {
    ungetToken();
    ajusterUniform(block.matrix, first);
    return;
  }
  double second = tokenValue();
  double third = expectNumber();
  ajuster(block.matrix, {first, second, third});
}

constexpr ElementRule<Block> kBlockElements[] = {
    {kwPivoter, readRotation},
    {kwDeplacer, readTranslation},
    {kwAjuster, readScale},
};

}  // namespace

void parseBlock(Scene& scene) {
  Block* block = allocateRecord<Block>("≡ Structure de Bloc");
  block->parent = scene.currentBlock;
  scene.currentBlock = block;
  openStructure();
  readElements(scene, *block, kBlockElements, "Elément de structure de Bloc inconnu.");
  // The block's own operations act first, then those of the enclosing block.
  if (block->parent) multiply(block->matrix, block->parent->matrix, block->matrix);
}

void endBlock(Scene& scene) {
  if (!scene.currentBlock) scriptError("Ne peut traiter un Bloc vide...");
  scene.currentBlock = scene.currentBlock->parent;
}

void closeOpenBlocks(Scene& scene) { scene.currentBlock = nullptr; }

Vec3 placePoint(const Scene& scene, Vec3 point) {
  if (scene.currentBlock) transformPoint(scene.currentBlock->matrix, point, point);
  return point;
}

// transformDirection's length depends on the direction itself; vertex normals are blended by
// their lengths, so the written length is kept and only the direction is transformed.
Vec3 placeDirection(const Scene& scene, Vec3 direction) {
  if (!scene.currentBlock) return direction;
  double writtenLength = length(direction);
  Vec3 placed;
  transformDirection(scene.currentBlock->matrix, direction, placed);
  normalise(placed);
  return writtenLength > 0 ? placed * writtenLength : placed;
}

double placeRadius(const Scene& scene, double radius) {
  if (!scene.currentBlock) return radius;
  return radius / scene.currentBlock->matrix.at(3, 3);
}
