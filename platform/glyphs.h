#pragma once
// The 8 x 8 glyphs the graphics screens draw text with (code page 437).

namespace platform {

// Eight rows, bit 7 the leftmost pixel; characters without a glyph show as a small box.
void glyphBitmap(unsigned char code, unsigned char rows[8]);

}  // namespace platform
