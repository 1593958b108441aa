#pragma once
// The parser's entry: reads the preprocessed text into the scene.
#include "renderer/language/parser_state.h"

namespace renderer {

// Opens the preprocessed file, parses every top-level statement, closes the blocks left open
// and reports the light count; every error stops the run. The files the script names
// (palettes, pictures, triangle files) are found through the search list (null: the current
// directory).
void parseScene(Scene& scene, const SearchList* searchList, const char* sceneName, const char* preprocessedName);
// The top level over an already started lexer (tests, fuzzing).
void parseTopLevel(ParserState& parser);
void finishScene(ParserState& parser);

}  // namespace renderer
