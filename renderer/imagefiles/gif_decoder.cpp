#include "renderer/imagefiles/gif_decoder.h"

#include <memory>
#include <new>

#include "codecs/gif_lzw_decoder.h"

namespace renderer {
using namespace codecs;

namespace {

// The loader reads on through damage as far as the data goes and counts the bad codes.
constexpr codecs::GifLzwRules kTextureRules{/*endCodeAfterClearEnds=*/true,
                                            /*beyondFreeRepeatsPrevious=*/true};

struct TextureDecoding {
  int* badCodes;
  bool brokenChain = false;
};

bool onTextureEvent(void* context, codecs::GifLzwEvent event) {
  auto& decoding = *static_cast<TextureDecoding*>(context);
  switch (event) {
    case codecs::GifLzwEvent::fileEnded:  // the bytes that came are decoded still
    case codecs::GifLzwEvent::wrongFirstCode:
      return true;
    case codecs::GifLzwEvent::codeBeyondFree:
      ++*decoding.badCodes;
      return true;
    case codecs::GifLzwEvent::brokenChain:
      ++*decoding.badCodes;
      decoding.brokenChain = true;
      return false;
    case codecs::GifLzwEvent::blocksEnded:
    case codecs::GifLzwEvent::endCode:
      return false;
  }
  return false;
}

}  // namespace

int decodeGifImage(codecs::ByteStream& stream, int rowLength, const GifRowSink& sink,
                   int& badCodes) {
  const int codeSize = codecs::streamGetByte(stream);
  if (codeSize < 2 || codeSize > 9) return kGifBadCodeSize;
  if (rowLength < 1) return kGifNoRowMemory;
  std::unique_ptr<std::uint8_t[]> row(new (std::nothrow) std::uint8_t[rowLength + 1]);
  std::unique_ptr<codecs::GifLzwDecoder> lzw(new (std::nothrow) codecs::GifLzwDecoder{});
  if (!row || !lzw) return kGifNoRowMemory;

  TextureDecoding decoding{&badCodes};
  codecs::startGifLzw(*lzw, stream, codeSize, kTextureRules, onTextureEvent, &decoding);
  int fill = 0;
  for (;;) {
    const int index = codecs::nextGifPixel(*lzw);
    if (index < 0) break;
    row[fill++] = static_cast<std::uint8_t>(index);
    if (fill < rowLength) continue;
    fill = 0;
    if (!sink.takeRow(sink.context, row.get(), rowLength)) return 0;
  }
  // A chain that does not end leaves the row where it was.
  if (fill > 0 && !decoding.brokenChain) sink.takeRow(sink.context, row.get(), fill);
  return 0;
}

}  // namespace renderer
