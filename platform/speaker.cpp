/*
 * Writes tones and silences as numbers into one shared log instead of sounding them, while pauses
 * really sleep. Pauses and held tones present the screen first.
 */
#include "platform/speaker.h"

#include <chrono>
#include <thread>

#include "platform/textscreen.h"

namespace platform {

namespace {

struct SpeakerState {
  std::string log;
  double pauseScale = 1.0;
};

SpeakerState& speaker() {
  static SpeakerState state;
  return state;
}

void appendToLog(int value) {
  std::string& log = speaker().log;
  // The space goes before each number but the first: 150, then 0, gives "150 0".
  if (!log.empty()) log += ' ';
  log += std::to_string(value);
}

}  // namespace

void tone(int hertz) {
  if (hertz < 19) return;
  appendToLog(hertz);
}

void silence() { appendToLog(0); }

void pauseMilliseconds(int milliseconds) {
  presentScreen();  // the user reads what is on the screen while we wait
  // At scale 0.1 a pause of 500 ms sleeps 50 ms.
  const double scaled = milliseconds * speaker().pauseScale;
  if (scaled <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(scaled));
}

void holdTone(int) { presentScreen(); }

void setPauseScale(double scale) { speaker().pauseScale = scale; }
std::string speakerLog() { return speaker().log; }
void clearSpeakerLog() { speaker().log.clear(); }

}  // namespace platform
