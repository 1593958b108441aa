/*
 * Keeps the video card state used for pictures and avoids setting a mode that is already on. The
 * machine is either handed in by usePictureMachine or made by pictureCardState on first need, and
 * ready tells whether card is usable. Each change of machine clears modeSet, so the next showMode
 * sets its mode in full.
 */
#include "viewer/display/picture_card.h"

#include "videocard/pixel_writers.h"
#include "videocard/set_mode.h"

namespace viewer {
using namespace videocard;

namespace {

bool sameMode(const ModeEntry& a, const ModeEntry& b) {
  return a.card == b.card && a.width == b.width && a.height == b.height &&
         a.colourClass == b.colourClass && a.ax == b.ax && a.bx == b.bx &&
         a.bytesPerLine == b.bytesPerLine;
}

}  // namespace

void usePictureMachine(PictureCard& picture, platform::VideoMachine& machine) {
  closePictureRows(picture.rows);
  picture.ownMachine.reset();
  picture.card = makeVideoCardState(machine);
  picture.ready = true;
  picture.modeSet = false;
}

void dropPictureMachine(PictureCard& picture) {
  closePictureRows(picture.rows);
  picture.ownMachine.reset();
  picture.card = VideoCardState{};
  picture.ready = false;
  picture.modeSet = false;
}

VideoCardState& pictureCardState(PictureCard& picture) {
  if (!picture.ready) {
    picture.ownMachine = platform::createVideoMachine(platform::videoCardSettingFromEnvironment());
    picture.card = makeVideoCardState(*picture.ownMachine);
    picture.ready = true;
    picture.modeSet = false;
  }
  return picture.card;
}

void showMode(PictureCard& picture, const ModeEntry& mode, bool clearAlways) {
  VideoCardState& card = pictureCardState(picture);
  // The stored mode counts only while modeSet holds; a fresh card state has put nothing on the
  // screen yet.
  if (picture.modeSet && sameMode(card.mode, mode)) {
    clearVideoMemory(card);
    return;
  }
  selectCard(card, mode.card);
  setMode(card, mode);
  picture.modeSet = true;
  if (clearAlways) clearVideoMemory(card);
}

}  // namespace viewer
