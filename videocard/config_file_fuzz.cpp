// Any bytes as a configuration file: reading never fails badly, and what it accepts is
// written back to bytes that read the same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "videocard/config_file.h"

namespace videocard {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ViewerConfig config = viewerDefaultConfig();
  if (parseViewerConfig(data, size, config) != ConfigReadStatus::Loaded) return 0;
  const std::vector<std::uint8_t> written = encodeViewerConfig(config);
  ViewerConfig again = viewerDefaultConfig();
  if (parseViewerConfig(written.data(), written.size(), again) != ConfigReadStatus::Loaded) std::abort();
  if (encodeViewerConfig(again) != written) std::abort();
  return 0;
}

}  // namespace videocard
