#pragma once
// The open and close routines of a reader whose state is one plain record.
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

}  // namespace viewer
