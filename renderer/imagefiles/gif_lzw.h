#pragma once
// The LZW coder of GIF image data.
#include "codecs/byte_sink.h"

namespace renderer {
using namespace codecs;

// Gives the palette index of pixel (x, y), below 2^(initial code size - 1). The coder asks for every pixel exactly once, in
// raster order, so a source may read its picture sequentially.
struct PixelSource {
  int (*indexAt)(void* context, int x, int y);
  void* context;
  int width;
  int height;
};

constexpr int kLzwHashSize = 5003;
constexpr int kLzwCodeLimit = 4096;  // codes 0..4095, 12 bits at most

// Codes the pixels of the source as LZW data sub-blocks (without the block terminator) into
// the sink, starting with codes of initialCodeSize bits (9 for 8-bit pixels). Write errors
// are left in the sink for the caller to find.
void gifLzwCompress(int initialCodeSize, codecs::ByteSink& sink, const PixelSource& source);

}  // namespace renderer
