#pragma once
// Cuts and groups of cuts, called after their keywords.
#include "renderer/language/parser_state.h"

namespace renderer {

void parseCut(ParserState& parser);       // decouper
void parseCutGroup(ParserState& parser);  // decouper_ensemble
void endCutGroup(ParserState& parser);    // fin_ensemble

}  // namespace renderer
