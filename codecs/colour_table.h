#pragma once
// A colour table of up to 256 entries, as GIF and Targa files store them.
#include <cstdint>

#include "codecs/byte_source.h"

namespace codecs {

struct ColourMap {
  int count = 0;  // entries that hold colours
  std::uint8_t red[256] = {};
  std::uint8_t green[256] = {};
  std::uint8_t blue[256] = {};
};

enum class ColourOrder { redGreenBlue, blueGreenRed };

// Reads entries (at most 256) of three bytes into the first entries of map; the others keep
// their values and the count becomes at least entries. False when the stream ends first; the
// entries read so far are kept.
bool readColourTable(ByteStream& stream, int entries, ColourOrder order, ColourMap& map);

}  // namespace codecs
