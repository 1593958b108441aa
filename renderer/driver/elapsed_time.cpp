/*
 * Splits a run's seconds into hours, minutes and seconds, and writes small files for the launcher
 * through replaceWithText, whose result is passed back.
 */
#include "renderer/driver/elapsed_time.h"

#include <cmath>
#include <cstdio>

#include "renderer/runtime/own_files.h"

namespace renderer {

ElapsedTime splitElapsedTime(double elapsedSeconds) {
  ElapsedTime elapsed;
  if (elapsedSeconds == 0) return elapsed;
  const long whole = static_cast<long>(std::trunc(elapsedSeconds));
  elapsed.hours = static_cast<int>(whole / 3600);
  // Minutes come from what the hours leave: 3725 gives 1 hour, 125 / 60 = 2 minutes, then 5
  // seconds. Only the seconds keep a fraction.
  elapsed.minutes = static_cast<int>(static_cast<long>(std::trunc(elapsedSeconds - elapsed.hours * 3600.0)) / 60);
  elapsed.seconds = elapsedSeconds - (elapsed.minutes * 60.0 + elapsed.hours * 3600.0);
  return elapsed;
}

bool writeElapsedTimeFile(const char* name, const ElapsedTime& elapsed) {
  char text[64];
  std::snprintf(text, sizeof text, "%2d %2d %4.2f", elapsed.hours, elapsed.minutes, elapsed.seconds);
  return replaceWithText(name, text);
}

bool writeGifAcknowledgement(const char* name) { return replaceWithText(name, "ok"); }

}  // namespace renderer
