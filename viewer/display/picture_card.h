#pragma once
// The card the pictures are shown on, and what stays between two pictures: the mode last
// set (so that the next picture in the same mode only clears the memory) and the row store.
#include "platform/card/pc_video.h"
#include "videocard/bank_switching.h"
#include "viewer/display/picture_rows.h"

namespace viewer {
using namespace videocard;

struct PictureCard {
  platform::VideoMachineHandle ownMachine;  // made on first use when none was given
  VideoCardState card{};
  bool ready = false;
  bool modeSet = false;  // card.mode is the mode on the screen
  PictureRows rows;
};

// The program owns one and hands it to the picture services it installs (see viewer_main.cpp).

// The machine the pictures go to (the program's, or a test's); the next picture sets its mode.
void usePictureMachine(PictureCard& picture, platform::VideoMachine& machine);

// Lets go of the machine given (it is about to go away): the next picture makes its own.
void dropPictureMachine(PictureCard& picture);

// The card state, made from the video card setting on first use.
VideoCardState& pictureCardState(PictureCard& picture);

// Puts the mode on the screen: when it is already set only the video memory is cleared; else
// the card is chosen and the mode set (the memory cleared as well when clearAlways).
void showMode(PictureCard& picture, const ModeEntry& mode, bool clearAlways);

}  // namespace viewer
