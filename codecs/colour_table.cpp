/*
 * Reads three-byte colour entries from a stream into a ColourMap, swapping red and blue when the
 * order asks for it.
 */
#include "codecs/colour_table.h"

#include <algorithm>

namespace codecs {

bool readColourTable(ByteStream& stream, int entries, ColourOrder order, ColourMap& map) {
  entries = std::clamp(entries, 0, 256);
  const bool rgb = order == ColourOrder::redGreenBlue;
  for (int index = 0; index < entries; ++index) {
    std::uint8_t bytes[3] = {};
    const int got = streamRead(stream, bytes, 3);
    map.red[index] = rgb ? bytes[0] : bytes[2];
    map.green[index] = bytes[1];
    map.blue[index] = rgb ? bytes[2] : bytes[0];
    // Checked after the store, so a partial entry is kept while the count stays as it was.
    if (got < 3) return false;
  }
  map.count = std::max(map.count, entries);
  return true;
}

}  // namespace codecs
