#pragma once
// Blocks: the transforms of the values written inside them.
#include "renderer/language/parser_state.h"

namespace renderer {

void parseBlock(ParserState& parser);       // bloc
void endBlock(ParserState& parser);         // fin_bloc
void closeOpenBlocks(ParserState& parser);  // end of the scene: pops every block silently

// Values written inside a block, taken into world space by the current block (unchanged when
// no block is open). Directions keep the length they were written with.
Vec3 placePoint(const ParserState& parser, Vec3 point);
Vec3 placeDirection(const ParserState& parser, Vec3 direction);
double placeRadius(const ParserState& parser, double radius);  // divided by the last diagonal element

}  // namespace renderer
