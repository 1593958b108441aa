#pragma once
// The record of one shown picture, from the header to the last key: what the decoder told,
// the mode and the view chosen, the palette and the adjustments. The sink of the decoder,
// the key loop and the redraws all work on it.
#include <string>

#include "videocard/config_file.h"
#include "viewer/display/colour_adjust.h"
#include "viewer/display/mode_choice.h"
#include "viewer/display/picture_card.h"
#include "viewer/display/picture_drawing.h"
#include "viewer/display/picture_palette.h"
#include "viewer/display/picture_pixels.h"
#include "viewer/decoders/picture_reader.h"
#include "viewer/display/show_picture.h"

namespace viewer {
using namespace videocard;

// Decodes one picture from its stream into the sink (the readers' decodePicture; tests give
// their own).
// The file name lets the decoder choose the reader by its extension.
using PictureDecodeRoutine = DecodeResult (*)(codecs::ByteStream& stream, const PictureSink& sink,
                                              int traceLevel, const char* fileName);

struct PictureSession {
  ViewerConfig* config = nullptr;
  const ShowPictureOptions* options = nullptr;
  std::string fileName;
  PictureCard* card = nullptr;

  PictureHeader header;
  bool trueColour = false;  // modes are chosen for full colour
  UsableModes usable;
  int slot = -1;
  ModeEntry mode{};
  int reduction = 1;
  bool panning = false;      // the rows are kept

  PictureOutput output;
  DecodedRowForm form;
  bool mapArrived = false;
  bool screenReady = false;  // the mode is set for this picture
  PicturePalette palette;
  PictureCanvas canvas;
  ColourAdjustment adjustment;
  int step = 1;

  bool abandoned = false;  // Esc in the selection box
  PictureOutcome outcome;
};

// Shows one picture with the given decoder (showPicture passes the readers' decodePicture).
PictureOutcome presentPicture(PictureCard& card, const std::string& fileName, ViewerConfig& config,
                              const ShowPictureOptions& options, PictureDecodeRoutine decode);

// Puts the session's mode on the screen (set, or only cleared when it is already set), loads
// the palette and places the picture on the screen.
void preparePictureScreen(PictureSession& session);
// Loads the colour registers of the palette modes for the current adjustment.
void loadPicturePalette(PictureSession& session);
// Clears the screen when asked and draws the window again from the kept rows; a key
// interrupts it.
void redrawPicture(PictureSession& session, bool clearFirst);

// The keys after a picture is drawn, until one ends it.
PictureEnding runPictureKeys(PictureSession& session);

}  // namespace viewer
