// vuelix.exe: the image viewer.
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "viewer/display/option_box.h"
#include "viewer/display/picture_card.h"
#include "viewer/display/show_picture.h"
#include "viewer/viewer_run.h"
#include "viewer/viewer_state.h"

using namespace viewer;

int main(int argc, char** argv) {
  platform::startTextScreen();
  platform::startKeyboard();
  ViewerState state;
  // The card the pictures are shown on lives as long as the program; only the picture
  // services reach it.
  PictureCard card;
  state.services.show = [&card](const std::string& fileName, ViewerConfig& config,
                                const ShowPictureOptions& options) { return showPicture(card, fileName, config, options); };
  state.services.forgetMode = [&card] { forgetPictureMode(card); };
  state.services.releaseMemory = [&card] { releasePictureMemory(card); };
  state.services.optionText = optionBoxText;
  state.services.applyOptionKey = applyOptionBoxKey;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  runViewer(state, argc > 0 ? argv[0] : "vuelix.exe", arguments);
}
