/*
 * Reads a picture's 10-byte header, then walks its runs to count whole lines, leaving readable
 * false if the file cannot be opened or the header is refused.
 */
#include "frontend/render/native_progress.h"

#include <cstdio>

namespace frontend {

namespace {

int bigEndian16(const unsigned char* bytes) { return bytes[0] * 256 + bytes[1]; }

}  // namespace

NativeProgress readNativeProgress(const std::string& path) {
  NativeProgress progress;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return progress;
  unsigned char header[10];
  if (std::fread(header, 1, sizeof header, file) == sizeof header && header[9] == 24) {
    progress.width = bigEndian16(header);
    progress.height = bigEndian16(header + 2);
    progress.firstLine = bigEndian16(header + 4);
    progress.endLine = bigEndian16(header + 6);
    // A zero width is refused, as every run would then count as a line.
    progress.readable = progress.width > 0;
  }
  if (progress.readable) {
    // Runs of four bytes; a line ends where their lengths reach the width.
    long x = 0;
    unsigned char run[4];
    while (std::fread(run, 1, sizeof run, file) == sizeof run) {
      // The first byte is the run's length: at width 320, runs of 255 and 65 complete a line. A
      // line cut short is not counted.
      x += run[0];
      if (x >= progress.width) {
        x = 0;
        ++progress.completeLines;
      }
    }
  }
  std::fclose(file);
  return progress;
}

}  // namespace frontend
