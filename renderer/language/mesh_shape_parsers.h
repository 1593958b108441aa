#pragma once
// The shapes tessellated into smooth triangles: revolution, terrain and trigonolithe. Each is
// called after its keyword; the builders write, smooth and place the triangles at once.
#include "renderer/language/parser_state.h"

namespace renderer {

void parseRevolution(ParserState& parser);
void parseTerrain(ParserState& parser);
void parseTrigonolith(ParserState& parser);  // the token after the keyword names the triangle file

}  // namespace renderer
