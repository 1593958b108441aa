#pragma once
// The structures of the basic primitives, each called after its keyword.
#include "renderer/language/parser_state.h"

namespace renderer {

void parseSphere(ParserState& parser);
void parseQuadric(ParserState& parser);
void parseCone(ParserState& parser);
void parseDisk(ParserState& parser);
void parsePolygon(ParserState& parser);
void parseSmoothTriangle(ParserState& parser);

}  // namespace renderer
