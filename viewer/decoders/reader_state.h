#pragma once
// Routines readers share: open and close for a reader whose state is one plain record, and the
// start of an output that is the picture as its header tells it.
#include "viewer/decoders/picture_reader.h"

namespace viewer {

template <typename State>
bool openReaderState(PictureDecoder& decoder) {
  decoder.state = new State;
  return true;
}

template <typename State>
void closeReaderState(PictureDecoder& decoder) {
  delete static_cast<State*>(decoder.state);
  decoder.state = nullptr;
}

// The output is the picture as the header describes it, with the header's own colour map.
inline bool startOutputAsHeader(PictureDecoder& decoder, const DecodeOptions&, PictureOutput& output,
                                ColourMap& map) {
  const PictureHeader& header = decoder.header;
  output.width = header.width;
  output.height = header.height;
  output.components = header.components;
  output.colourSpace = header.colourSpace;
  output.colourMapped = header.ownColourMap;
  map = header.colourMap;
  return true;
}

}  // namespace viewer
