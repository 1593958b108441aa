#pragma once
// The statements of the shapes built from primitives: each reads its values, checks them and
// hands them to the shape's builder once its "}" is read.
#include "renderer/language/parser_state.h"

namespace renderer {

void parseBraid(ParserState& parser);        // tresse
void parsePseudoTorus(ParserState& parser);  // pseudotore
void parseBox(ParserState& parser);          // boite
void parseHelix(ParserState& parser);        // helice
void parseLissajous(ParserState& parser);    // lissajous

}  // namespace renderer
