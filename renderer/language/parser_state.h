#pragma once
// What one parse of a script works with: the lexer's place in the text, what the next object
// takes (material, cuts, block), where the script's files are found, and the scene it fills.
// parseScene makes one and passes it to every parsing routine.
#include "renderer/language/lexer.h"
#include "renderer/runtime/run_state.h"
#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"

namespace renderer {

struct ParserState {
  explicit ParserState(Scene& target, const SearchList* list = nullptr) : scene(target), searchList(list) {}
  ParserState(const ParserState&) = delete;
  ParserState& operator=(const ParserState&) = delete;

  Scene& scene;
  Lexer lexer;
  Placing placing;
  const SearchList* searchList;  // where the script's files are found; null: the current directory
  int textureDepth = 0;          // textures being read, one inside another
  bool environmentRead = false;  // the script's environnement structure was read
};

}  // namespace renderer
