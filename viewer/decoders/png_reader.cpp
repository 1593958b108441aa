// PNG through libpng (codecs/png_reader.h): palette pictures as colour indexes with their map,
// grey pictures as grey, the others as red, green, blue; libpng's failures become the viewer's
// messages and its warnings the viewer's warnings.
#include <cstdio>

#include "codecs/png_reader.h"
#include "viewer/decoders/picture_reader.h"
#include "viewer/decoders/reader_state.h"

namespace viewer {
using namespace codecs;

namespace {

// What one PNG decode keeps between calls. It lives on the heap from openPng to closePng, and its
// address is also the context of both hooks, so it must not move while the reader is open.
struct PngState {
  codecs::PngReader* reader = nullptr;
  codecs::PngPicture picture;
  int rowsRead = 0;
  PictureDecoder* decoder = nullptr;
  const char* stopMessage = nullptr;  // what the sink's poll answered
};

PngState& stateOf(PictureDecoder& decoder) { return *static_cast<PngState*>(decoder.state); }

// The hook gets no warning text, so each libpng warning reaches the viewer as the same message.
void warnOfLibpng(void* context) {
  decoderWarning(*static_cast<PngState*>(context)->decoder, picturetext::kPngAnomaly);
}

// While an interlaced picture is gathered, the sink is asked now and then whether to go on.
bool pollTheSink(void* context) {
  auto& png = *static_cast<PngState*>(context);
  const PictureSink* sink = png.decoder->sink;
  if (sink == nullptr || sink->poll == nullptr) return true;
  // The hook can only answer yes or no, so the message is kept here until failWith turns
  // PngFailure::stopped into the decoder's error.
  png.stopMessage = sink->poll(sink->context);
  return png.stopMessage == nullptr;
}

bool failWith(PictureDecoder& decoder, codecs::PngFailure failure) {
  switch (failure) {
    case codecs::PngFailure::stopped: {
      // The sink's message ends the picture as it stands.
      const char* message = stateOf(decoder).stopMessage;
      // Filled in by hand because the message is the sink's own: format keeps its pointer, text a
      // copy cut to the buffer. A null message becomes an empty text, since %s must not be given
      // null.
      decoder.failed = true;
      decoder.error = PictureMessage{};
      decoder.error.format = message;
      std::snprintf(decoder.error.text, sizeof decoder.error.text, "%s", message ? message : "");
      return false;
    }
    case codecs::PngFailure::notPng: return decoderError(decoder, picturetext::kNotPng);
    case codecs::PngFailure::prematureEnd: return decoderError(decoder, picturetext::kPngPrematureEnd);
    case codecs::PngFailure::tooLarge: return decoderError(decoder, picturetext::kPngTooLarge);
    case codecs::PngFailure::noMemory: return decoderError(decoder, picturetext::kPngNoMemory);
    // A failure without a known cause is reported as damage, so that a refused call still leaves a
    // message.
    case codecs::PngFailure::none:
    case codecs::PngFailure::damaged: break;
  }
  return decoderError(decoder, picturetext::kPngDamaged);
}

bool openPng(PictureDecoder& decoder) {
  auto* state = new PngState;
  // Stored before the reader is opened, so that closePng can still find and delete it when the
  // opening fails.
  decoder.state = state;
  state->decoder = &decoder;
  codecs::PngHooks hooks;
  hooks.warn = warnOfLibpng;
  hooks.poll = pollTheSink;
  hooks.context = state;
  state->reader = codecs::openPngReader(*decoder.stream, hooks);
  if (!state->reader) return failWith(decoder, codecs::PngFailure::noMemory);
  return true;
}

bool readPngHeader(PictureDecoder& decoder) {
  PngState& png = stateOf(decoder);
  PictureHeader& header = decoder.header;
  header = PictureHeader{};
  header.format = PictureFormat::png;
  if (!codecs::readPngHeader(*png.reader, png.picture))
    return failWith(decoder, codecs::pngFailure(*png.reader));
  const codecs::PngPicture& picture = png.picture;
  header.width = picture.width;
  header.height = picture.height;
  header.components = codecs::pngRowComponents(picture);
  // An indexed picture counts as rgb here too; ownColourMap is what tells that its rows hold
  // indexes into colourMap.
  header.colourSpace = picture.pixels == codecs::PngPixels::grey ? ColourSpace::grey : ColourSpace::rgb;
  header.grey = picture.pixels == codecs::PngPixels::grey;
  header.ownColourMap = picture.pixels == codecs::PngPixels::indexed;
  if (header.ownColourMap) header.colourMap = picture.map;
  header.rowOrder = RowOrder::topDown;
  char text[80];
  std::snprintf(text, sizeof text, picturetext::kPngInfo, static_cast<unsigned>(header.width),
                static_cast<unsigned>(header.height));
  decoderTrace(decoder, 1, text);
  return true;
}

int readPngRow(PictureDecoder& decoder, std::uint8_t* pixels) {
  PngState& png = stateOf(decoder);
  if (!codecs::readPngRow(*png.reader, pixels)) {
    failWith(decoder, codecs::pngFailure(*png.reader));
    return -1;
  }
  // The first row returns 0; a failure returns -1 above and leaves the count as it was.
  return png.rowsRead++;
}

void closePng(PictureDecoder& decoder) {
  auto* state = static_cast<PngState*>(decoder.state);
  // The reader goes first because its hooks point at the state. Clearing decoder.state lets a
  // second call find nothing to free.
  if (state) codecs::closePngReader(state->reader);
  delete state;
  decoder.state = nullptr;
}

}  // namespace

// The table is constant and shared by all decodes; what belongs to one picture sits in
// decoder.state.
const PictureReader& pngReader() {
  static constexpr PictureReader kReader{openPng, readPngHeader, startOutputAsHeader, readPngRow,
                                         closePng};
  return kReader;
}

}  // namespace viewer
