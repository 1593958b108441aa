// vuelix.exe: the image viewer.
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "viewer/display/option_box.h"
#include "viewer/display/show_picture.h"
#include "viewer/viewer_run.h"
#include "viewer/viewer_state.h"

int main(int argc, char** argv) {
  platform::startTextScreen();
  platform::startKeyboard();
  ViewerState state;
  state.services.show = showPicture;
  state.services.forgetMode = forgetPictureMode;
  state.services.releaseMemory = releasePictureMemory;
  state.services.optionText = optionBoxText;
  state.services.applyOptionKey = applyOptionBoxKey;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  runViewer(state, argc > 0 ? argv[0] : "vuelix.exe", arguments);
}
