#pragma once
// The PC speaker: tones, silence and pauses. Silent by default on Linux; tests read the log.
#include <string>

namespace platform {

void tone(int hertz);  // frequencies below 19 Hz are ignored
void silence();
void pauseMilliseconds(int milliseconds);
// How long a tone sounds before the next call: the speaker here is silent, so a tone that
// only signals (the end of a render) holds nobody up; pauses meant for reading still wait.
void holdTone(int milliseconds);

// Tests: every tone and silence is appended to a log ("150 50 0 ..."), and pauses are
// multiplied by the scale (0 makes them instant).
void setPauseScale(double scale);
std::string speakerLog();
void clearSpeakerLog();

}  // namespace platform
