#pragma once
// The material structure with its textures, surfaces and patterns, called after its keyword.
#include "renderer/language/parser_state.h"

namespace renderer {

Material* parseMaterial(ParserState& parser);  // matiere: becomes the current material at its end

}  // namespace renderer
