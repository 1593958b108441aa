// Triangle files come from users: any bytes must smooth and place safely, keeping the
// triangles read before anything unreadable.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "renderer/scene/scene.h"
#include "renderer/shapes/mesh_placement.h"
#include "renderer/shapes/triangle_smoothing.h"
#include "renderer/runtime/fuzz_run_testing.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {
// The working file that the smoothing writes and the placement reads back.
constexpr char kSmoothedName[] = "fuzz.tri";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  testsupport::startFuzzSession();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testsupport::startFuzzInput();
  std::FILE* input = std::tmpfile();
  if (!input) return 0;
  std::fwrite(data, 1, size, input);
  std::rewind(input);
  testsupport::runUntilEnd([input] {
    // smoothTriangleStream closes the input itself, so it is not closed here on either outcome.
    if (smoothTriangleStream(input, kSmoothedName) != MeshStatus::kBuilt) return;
    std::FILE* smoothed = std::fopen(kSmoothedName, "r");
    if (!smoothed) return;
    static Scene scene;
    // Static objects outlive the call, so they are reset to keep one input's objects out of the
    // next.
    scene = Scene{};
    static Placing placing;
    placing = Placing{};
    MeshPlacement placement = startMeshPlacement(scene, placing);
    readSmoothedTriangles(smoothed, placement);
    std::fclose(smoothed);
  });
  // Outside the lambda, so the file is removed whichever of its returns was taken.
  std::remove(kSmoothedName);
  return 0;
}

}  // namespace renderer
