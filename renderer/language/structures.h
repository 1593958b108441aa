#pragma once
// What the structure parsers share: the opening brace, the conversions of script numbers, and
// the table of elements through which each structure reads its "{" ... "}". The parsers
// themselves are declared beside their sources (light_parser.h, material_parser.h, ...).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "renderer/language/lexer.h"
#include "renderer/language/parser_state.h"

namespace renderer {

// Reads the "{" that opens a structure.
inline void openStructure(Lexer& lexer) {
  if (nextToken(lexer) != kOpenBrace) scriptError(lexer, "Accolade ouvrante oubliée.");
}

// A script number stored in an integer field: truncated toward zero and held inside the
// field's range, so that no value of the script can overflow the conversion.
inline double truncatedWithin(double value, double lowest, double highest) {
  if (std::isnan(value)) return 0;
  return std::trunc(std::fmin(std::fmax(value, lowest), highest));
}
inline std::int32_t truncatedInt32(double value) {
  return static_cast<std::int32_t>(truncatedWithin(value, INT32_MIN, INT32_MAX));
}
inline std::int16_t truncatedInt16(double value) {
  return static_cast<std::int16_t>(truncatedWithin(value, INT16_MIN, INT16_MAX));
}

inline Color colourOf(Vec3 value) { return {value.x, value.y, value.z}; }

// One element of a structure: its keyword and the routine that reads its values.
template <class Record>
struct ElementRule {
  int keyword;
  void (*read)(ParserState& parser, Record& record);
};

// Reads elements up to the closing "}" (the "{" is already read), each through the rule of its
// keyword; any other token, the end of the text among them, stops with the given message.
template <class Record, std::size_t Count>
void readElements(ParserState& parser, Record& record, const ElementRule<Record> (&rules)[Count],
                  const char* unknownElement) {
  for (int code = nextToken(parser.lexer); code != kCloseBrace; code = nextToken(parser.lexer)) {
    const ElementRule<Record>* rule = nullptr;
    for (const ElementRule<Record>& candidate : rules) {
      if (candidate.keyword == code) rule = &candidate;
    }
    if (!rule) scriptError(parser.lexer, unknownElement);
    rule->read(parser, record);
  }
}

}  // namespace renderer
