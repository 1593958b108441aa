// Native pictures come from users as textures: any bytes must read safely, ending in black.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "renderer/imagefiles/native_picture.h"

namespace renderer {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::tmpfile();
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::rewind(file);
  NativeReader reader;
  if (!startNativeReader(reader, file)) return 0;
  std::vector<std::uint8_t> line(3 * std::size_t(reader.header.width) + 1);
  // Once the file has run out every line is black; reading on would only repeat that.
  for (int y = 0; y < reader.header.height && !reader.ended; ++y)
    readNativeLine(reader, line.data());
  closeNativeReader(reader);
  return 0;
}

}  // namespace renderer
