#pragma once
// The render: the preview or progress line, the native picture, and the pixel loop of the
// scene's anti-aliasing mode. The loop's work is cut into units (a line, a sample row, a band
// of lines) that a pool of threads traces, each thread with its own render context; the
// units are handed over in picture order, so the native picture is written and the preview
// drawn line by line as with one thread. A key waiting between two lines (between two bands
// of six lines in `rapide`) stops the render there; the lines written so far stay in the
// native picture for a later run with the resume option, and the key stays in the keyboard
// buffer for the run sequence.
#include <cstddef>
#include <cstdint>

#include "renderer/engine/camera.h"
#include "renderer/engine/preview.h"
#include "renderer/imagefiles/native_picture.h"
#include "renderer/runtime/run_state.h"

namespace renderer {

// What one thread traces with: its render context and its camera frame (whose current ray
// every sample rewrites), over the scene's environment, which the render only reads.
struct alignas(64) RenderJob {  // its own cache lines: every sample rewrites the camera's ray
  EngineState* engine = nullptr;
  const Environment* environment = nullptr;
  CameraFrame camera;
  int endLine = 0;  // the end of the render's line range
};

// Renders the scene the engine reads into the native picture at nativePath, showing it on the
// preview as the options ask, with options.threadCount threads (one per usable processor when
// 0 or less). With the options' resumeRender the picture on disk is continued (its lines drawn
// again unless redisplayOnResume is cleared). The line range is kept inside the picture (first
// line at least 0, end line at most the height). The engine's statistics become the sum over
// the threads. Returns the first line traced in this run (after a resume, the first missing
// line), for the report.
int renderPicture(EngineState& engine, PreviewState& preview, const RenderOptions& options,
                  Environment& environment, const char* nativePath, int width, int height);

// The number of threads a render uses for the option value: the value when above 0, else one
// per processor the process may run on.
int renderThreadCount(int requested);

// The generator of one picture line: the render-time draws of each line (jitter, lens,
// imperfection, bulbs, particles aside) come from its own stream, seeded from the run's seed
// and the line number, so a line is the same whichever thread traces it, after whatever came
// before, in whatever part of the picture a run was asked for.
RandomGenerator lineGenerator(std::uint32_t runSeed, int line);

// The generator of one pixel of a line, for a loop that traces the pixels of one line from
// two units (rapide's bands share their edge rows) and in an order that depends on the unit.
RandomGenerator pixelGenerator(std::uint32_t runSeed, int line, int column);

// Makes the context ready for a unit starting at the line: the line's generator, and no
// shadow blocker remembered from another unit (a remembered blocker is tried first, and in
// rare cases, such as a refraction pattern on an opaque surface, decides otherwise than the
// search would).
void beginUnit(EngineState& engine, int line);
void forgetShadowBlockers(EngineState& engine);

// True when a key waits: the render tests it between lines.
bool keyStopsRender();

// A pixel buffer of the loops, from the heap, freed with the loop; a failed allocation is
// the fatal allocation stop with the label.
struct PixelBuffer {
  std::uint8_t* bytes = nullptr;
  PixelBuffer(std::size_t size, const char* label);
  ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
};

// Stores a colour in 0 .. 1 as the three bytes of pixel x of a line.
void storePixel(std::uint8_t* line, int x, const Color& colour);

}  // namespace renderer
