#pragma once
// The light source structure, called after its keyword.
#include "renderer/language/parser_state.h"

namespace renderer {

void parseLightSource(ParserState& parser);  // source_lumineuse

}  // namespace renderer
