#pragma once
// What one parse of a script works with: the lexer's place in the text and the scene it fills.
// parseScene makes one and passes it to every parsing routine.
#include "renderer/language/lexer.h"
#include "renderer/scene/scene.h"

struct ParserState {
  explicit ParserState(Scene& target) : scene(target) {}
  ParserState(const ParserState&) = delete;
  ParserState& operator=(const ParserState&) = delete;

  Scene& scene;
  Lexer lexer;
};
