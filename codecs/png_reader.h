#pragma once
// PNG pictures read through libpng from a byte stream, delivered one row at a time as colour
// indexes (palette pictures, with the palette as a colour map), grey bytes or red, green, blue.
// Every depth and colour type is taken: 16 bits become 8, 1, 2 and 4 bits become one byte per
// pixel, transparency is laid over the background the file names (black when it names none),
// and interlaced pictures are gathered whole before their first row is given. libpng's error
// exit lands inside these routines, which hold nothing that needs a destructor, and comes back
// as a failure of its own kind.
#include <cstdint>

#include "codecs/byte_source.h"
#include "codecs/colour_table.h"

namespace codecs {

enum class PngFailure {
  none,
  notPng,        // the signature is not there
  prematureEnd,  // the file ends early
  tooLarge,      // wider or higher than 65535, or an interlaced picture beyond the memory limit
  damaged,       // anything else libpng refuses (checksums, chunks, data)
  noMemory,
  stopped,       // the caller's poll asked to stop
};

enum class PngPixels { indexed, grey, rgb };

struct PngPicture {
  int width = 0;
  int height = 0;
  PngPixels pixels = PngPixels::rgb;
  ColourMap map;  // indexed pictures: the palette, each entry over the background
  bool interlaced = false;
  bool transparent = false;  // an alpha channel or a transparent colour was laid over the background
  int bitDepth = 8;          // as stored
};

struct PngReader;

// What the reader tells its caller: each warning of libpng, and a poll after every row libpng
// decodes while an interlaced picture is gathered whole (before its first row is given), which
// stops the reading when it returns false. Either may be null.
struct PngHooks {
  void (*warn)(void* context) = nullptr;
  bool (*poll)(void* context) = nullptr;
  void* context = nullptr;
};

// Null only when memory is short; readPngHeader checks the signature and reads the header.
PngReader* openPngReader(ByteStream& stream, const PngHooks& hooks);
bool readPngHeader(PngReader& reader, PngPicture& picture);
// The next row, top first: width bytes (indexed, grey) or 3 × width (rgb).
bool readPngRow(PngReader& reader, std::uint8_t* out);
PngFailure pngFailure(const PngReader& reader);
void closePngReader(PngReader* reader);

// Bytes per pixel of the rows of a picture.
inline int pngRowComponents(const PngPicture& picture) {
  return picture.pixels == PngPixels::rgb ? 3 : 1;
}

}  // namespace codecs
