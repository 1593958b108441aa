#pragma once
// PNG pictures written through libpng over a byte sink: 8 bits per channel, red, green, blue,
// with text chunks. libpng's error exit lands inside these routines, which hold nothing that
// needs a destructor, and comes back as a false result.
#include <cstdint>

#include "codecs/byte_sink.h"

namespace codecs {

struct PngText {
  const char* key;   // "Title", "Software"...
  const char* text;  // UTF-8; kept as Latin-1 text when it is plain ASCII
};

struct PngWriter;

// Writes the signature, the header and the text chunks; null when libpng cannot start or
// the writing fails already (the sink tells which).
PngWriter* startPngWriter(ByteSink& sink, int width, int height, const PngText* texts,
                          int textCount);
// One row of width pixels, red, green, blue; false once a write has failed.
bool writePngRow(PngWriter& writer, const std::uint8_t* rgb);
// Writes the end of the picture; false when it or an earlier write failed.
bool finishPngWriter(PngWriter& writer);
// Releases the writer, finished or not.
void closePngWriter(PngWriter* writer);

}  // namespace codecs
