/*
 * Starts the text screen and keyboard, then returns the run's exit status.
 */
#include "platform/keyboard.h"
#include "platform/textscreen.h"
#include "renderer/driver/run_sequence.h"

using namespace renderer;

int main(int argc, char** argv) {
  platform::startTextScreen();
  platform::startKeyboard();
  return runRenderer(argc, argv);
}
