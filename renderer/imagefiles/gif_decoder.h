#pragma once
// The texture pictures' reading of GIF image data, over the shared LZW decoder: rows of
// palette indices handed to a row sink, a count of bad codes, and the loader's states.
#include <cstdint>

#include "codecs/byte_source.h"

namespace renderer {
using namespace codecs;

// Receives each decoded row of palette indices; length is the row length, shorter only for
// a partial row at the end of the data. Returns false when it wants no more rows.
struct GifRowSink {
  bool (*takeRow)(void* context, const std::uint8_t* indices, int length);
  void* context;
};

constexpr int kGifBadCodeSize = -20;   // the code size byte is not 2..9
constexpr int kGifNoRowMemory = -10;   // the row buffer cannot be allocated

// Decodes the image data that follows the image descriptor (code size byte, sub-blocks) into
// rows of rowLength indices (rowLength at least 1). The result is 0, or one of the negative
// states above. badCodes counts codes beyond the next free one and prefix chains that do not
// end; the data that follows such a code is decoded as well as it goes. The end code, the end
// of the data or of the file ends the decoding without a word.
int decodeGifImage(codecs::ByteStream& stream, int rowLength, const GifRowSink& sink,
                   int& badCodes);

}  // namespace renderer
