#include "viewer/display/show_picture.h"

#include "videocard/set_mode.h"
#include "viewer/display/picture_session.h"

namespace viewer {
using namespace videocard;

PictureOutcome showPicture(PictureCard& card, const std::string& fileName, ViewerConfig& config,
                           const ShowPictureOptions& options) {
  return presentPicture(card, fileName, config, options, decodePicture);
}

// The card goes back to its text mode as well, so that its window closes while the list shows.
void forgetPictureMode(PictureCard& picture) {
  if (picture.ready && picture.modeSet) setTextMode(picture.card);
  picture.modeSet = false;
}

void releasePictureMemory(PictureCard& picture) { closePictureRows(picture.rows); }

}  // namespace viewer
