#include "viewer/display/picture_card.h"

#include "videocard/pixel_writers.h"
#include "videocard/set_mode.h"

namespace {

bool sameMode(const ModeEntry& a, const ModeEntry& b) {
  return a.card == b.card && a.width == b.width && a.height == b.height &&
         a.colourClass == b.colourClass && a.ax == b.ax && a.bx == b.bx &&
         a.bytesPerLine == b.bytesPerLine;
}

}  // namespace

PictureCard& pictureCard() {
  static PictureCard card;
  return card;
}

void usePictureMachine(platform::VideoMachine& machine) {
  PictureCard& picture = pictureCard();
  closePictureRows(picture.rows);
  picture.ownMachine.reset();
  picture.card = makeVideoCardState(machine);
  picture.ready = true;
  picture.modeSet = false;
}

void dropPictureMachine() {
  PictureCard& picture = pictureCard();
  closePictureRows(picture.rows);
  picture.ownMachine.reset();
  picture.card = VideoCardState{};
  picture.ready = false;
  picture.modeSet = false;
}

VideoCardState& pictureCardState() {
  PictureCard& picture = pictureCard();
  if (!picture.ready) {
    picture.ownMachine = platform::createVideoMachine(platform::videoCardSettingFromEnvironment());
    picture.card = makeVideoCardState(*picture.ownMachine);
    picture.ready = true;
    picture.modeSet = false;
  }
  return picture.card;
}

void showMode(const ModeEntry& mode, bool clearAlways) {
  PictureCard& picture = pictureCard();
  VideoCardState& card = pictureCardState();
  if (picture.modeSet && sameMode(card.mode, mode)) {
    clearVideoMemory(card);
    return;
  }
  selectCard(card, mode.card);
  setMode(card, mode);
  picture.modeSet = true;
  if (clearAlways) clearVideoMemory(card);
}
