// Any bytes as one entry's packed data: the first byte picks the method, the next two the
// announced size in KB; the rest is unpacked into memory.
#include <cstdint>

#include "launcher/archive/archive_methods.h"

namespace launcher {

namespace {

struct Input {
  const std::uint8_t* bytes;
  std::size_t size;
};

long readInput(void* context, unsigned char* buffer, std::size_t count) {
  Input& input = *static_cast<Input*>(context);
  if (count > input.size) count = input.size;
  for (std::size_t index = 0; index < count; ++index) buffer[index] = input.bytes[index];
  input.bytes += count;
  input.size -= count;
  return static_cast<long>(count);
}

bool discard(void*, const unsigned char*, std::size_t) { return true; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int method = data[0] % kPackingMethodCount;
  const std::uint32_t announced = (static_cast<std::uint32_t>(data[1]) | data[2] << 8) % 1024 * 1024;
  Input input{data + 3, size - 3};
  const codecs::ByteSource source{readInput, &input};
  UnpackTarget target{codecs::routineSink(discard, nullptr), announced, 0, 0};
  kUnpackMethods[method](source, static_cast<std::uint32_t>(size - 3), target);
  return 0;
}

}  // namespace launcher
