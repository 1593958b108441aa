#pragma once
// A `bloc`: the transform of the values written inside it, within the enclosing block.
#include "renderer/scene/matrix.h"

namespace renderer {

struct Block {
  Matrix4 matrix;
  Block* parent = nullptr;
};

}  // namespace renderer
