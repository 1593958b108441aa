// The VGA screen written out as a picture, for tests and for looking at a preview afterwards.
#include <cstdio>

#include "platform/vga/vga_screen.h"

namespace platform {

bool vgaWritePpm(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const VgaScreen& screen = vgaScreen();
  std::fprintf(file, "P6\n%d %d\n255\n", kVgaWidth, kVgaHeight);
  bool written = true;
  for (int y = 0; y < kVgaHeight && written; ++y) {
    unsigned char row[kVgaWidth * 3];
    for (int x = 0; x < kVgaWidth; ++x) {
      const VgaColour& entry = screen.palette[screen.pixels[y][x]];
      row[x * 3] = static_cast<unsigned char>(entry.red * 255 / 63);
      row[x * 3 + 1] = static_cast<unsigned char>(entry.green * 255 / 63);
      row[x * 3 + 2] = static_cast<unsigned char>(entry.blue * 255 / 63);
    }
    written = std::fwrite(row, 1, sizeof row, file) == sizeof row;
  }
  return std::fclose(file) == 0 && written;
}

}  // namespace platform
