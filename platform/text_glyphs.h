#pragma once
// The glyphs of the programs' own screen font, for text drawn into graphics modes other than
// the preview's: 8 rows of 8 pixels per code page 437 byte, bit 7 the leftmost pixel.
#include <cstdint>

namespace platform {

void textGlyphRows(unsigned char code, std::uint8_t rows[8]);

}  // namespace platform
