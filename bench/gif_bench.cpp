// GIF export of a full-HD native picture with each palette and dithering method.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/textscreen.h"
#include "renderer/runtime/run_state.h"
#include "renderer/imagefiles/gif_writer.h"
#include "renderer/imagefiles/native_picture.h"
#include "tests/support/testing.h"

using namespace renderer;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A picture like a render: shaded spheres over a sky gradient, many thousands of colours.
void writeScene(const char* name) {
  currentRun().options.resumeRender = 0;
  int firstLine = 0;
  NativePicture* picture = openNativePicture(name, kWidth, kHeight, firstLine, kHeight, nullptr);
  std::vector<std::uint8_t> line(4 * kWidth);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double red = 0.3 + 0.4 * y / kHeight, green = 0.5 + 0.3 * y / kHeight, blue = 0.9;
      for (int sphere = 0; sphere < 5; ++sphere) {
        const double cx = 300 + 330 * sphere, cy = 540 + 120 * std::sin(sphere), r = 160;
        const double dx = (x - cx) / r, dy = (y - cy) / r, d2 = dx * dx + dy * dy;
        if (d2 >= 1) continue;
        const double light = std::max(0.0, (-dx - dy + std::sqrt(1 - d2)) / 1.8);
        red = light * (sphere % 2 ? 0.9 : 0.3);
        green = light * (sphere % 3 ? 0.4 : 0.8);
        blue = light * 0.5;
      }
      line[4 * x] = static_cast<std::uint8_t>(std::min(red, 1.0) * 255);
      line[4 * x + 1] = static_cast<std::uint8_t>(std::min(green, 1.0) * 255);
      line[4 * x + 2] = static_cast<std::uint8_t>(std::min(blue, 1.0) * 255);
    }
    writeNativeLine(*picture, line.data());
  }
  closeNativePicture(*picture);
}

// The picture is written once, in a directory removed when the program ends.
void prepareScene() {
  static const bool prepared = [] {
    testsupport::useScriptedPlatform();
    platform::useScriptedScreen();
    static testsupport::TemporaryDirectory directory;
    writeScene("scene.kld");
    return true;
  }();
  (void)prepared;
}

void exportWith(benchmark::State& state) {
  prepareScene();
  const int paletteMethod = static_cast<int>(state.range(0));
  const int ditherMethod = static_cast<int>(state.range(1));
  for (auto _ : state) {
    platform::clearConsoleTranscript();
    if (exportGif("scene", ".GIF (87a)", paletteMethod, ditherMethod) != ExportStatus::written)
      state.SkipWithError("the export failed");
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

}  // namespace

// Palette: 1 median cut, 2 popularity, 3 grey ramp. Dither: 1 error diffusion, 2 ordered,
// 3 noise.
BENCHMARK(exportWith)
    ->ArgNames({"palette", "dither"})
    ->ArgsProduct({{1, 2, 3}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK_MAIN();
