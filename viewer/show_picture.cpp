/*
 * Passes pictures to presentPicture with decodePicture as the decoding step, and resets or closes
 * what pictureCard() keeps between them.
 */
#include "viewer/show_picture.h"

#include "viewer/picture_session.h"

PictureOutcome showPicture(const std::string& fileName, ViewerConfig& config,
                           const ShowPictureOptions& options) {
  return presentPicture(fileName, config, options, decodePicture);
}

void forgetPictureMode() { pictureCard().modeSet = false; }

void releasePictureMemory() { closePictureRows(pictureCard().rows); }
