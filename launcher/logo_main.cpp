// Build tool: writes the SVGA logo picture (palette and 640 x 480 colour indices).
// Usage: kaleid_logo FILE
#include <cstdio>
#include <fstream>

#include "launcher/logo_picture.h"

using namespace launcher;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const std::vector<unsigned char> picture = makeLogoPicture();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
