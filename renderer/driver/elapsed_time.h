#pragma once
namespace renderer {

// The render time as the user reads it, and the small files that tell the launcher how a run
// went.

struct ElapsedTime {
  int hours = 0;
  int minutes = 0;
  double seconds = 0;
};

ElapsedTime splitElapsedTime(double elapsedSeconds);

// Both are written under a temporary name and renamed once whole, so that a reader never sees
// half a file and a link of that name is replaced rather than written through.
// "%2d %2d %4.2f" without a line feed. False when the file cannot be written.
bool writeElapsedTimeFile(const char* name, const ElapsedTime& elapsed);
// The two characters "ok", after a GIF export.
bool writeGifAcknowledgement(const char* name);

}  // namespace renderer
