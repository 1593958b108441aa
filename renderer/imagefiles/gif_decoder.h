#pragma once
// The LZW decoder of GIF image data, for the texture pictures.
#include <cstdint>
#include <cstdio>
#include <string_view>

// Where the coded bytes come from: readByte gives 0..255, or -1 at the end or on an error.
struct GifByteSource {
  int (*readByte)(void* context);
  void* context;
};

GifByteSource fileByteSource(std::FILE* file);

// A source over bytes in memory; the cursor lives in the caller's record.
struct MemoryBytes {
  std::string_view bytes;
  std::size_t position = 0;
};
GifByteSource memoryByteSource(MemoryBytes& memory);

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
// end; the data that follows such a code is decoded as well as it goes.
int decodeGifImage(GifByteSource& source, int rowLength, const GifRowSink& sink, int& badCodes);
