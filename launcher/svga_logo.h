#pragma once
// The SVGA logo: the picture file shown in the card's 640 x 480 x 256 mode, then the waiting
// line printed through the BIOS at the text cursor.
#include "platform/card/pc_video.h"

namespace launcher {

// Shows the picture (palette and pixels, see logo_picture.h) on the card of the code (1..17).
// A short file leaves the rest of the screen black; a missing one shows nothing but the line.
void showSvgaLogo(platform::VideoMachine& machine, int cardCode, const char* pictureFile);

}  // namespace launcher
