#pragma once
// The render: the preview or progress line, the camera with the native picture, and the
// pixel loop of the scene's anti-aliasing mode, line by line. A key waiting before a line
// (before a band of six lines in `rapide`) stops the render there; the lines written so far
// stay in the native picture for a later run with the resume option, and the key stays in
// the keyboard buffer for the run sequence.
#include <cstddef>
#include <cstdint>

#include "renderer/engine/camera.h"
#include "renderer/engine/preview.h"
#include "renderer/imagefiles/native_picture.h"
#include "renderer/runtime/run_state.h"

// What one render works with; the pixel loops share it.
struct RenderJob {
  EngineState* engine = nullptr;
  Environment* environment = nullptr;  // its first line is the next line to trace
  CameraFrame camera;
  NativePicture* picture = nullptr;
  PreviewState* preview = nullptr;
};

// Renders the scene the engine reads into the native picture at nativePath, showing it on the
// preview as the options ask; with the options' resumeRender the picture on disk is continued
// (its lines drawn again unless redisplayOnResume is cleared). The line range is kept inside
// the picture (first line at least 0, end line at most the height). Returns the first line
// traced in this run (after a resume, the first missing line), for the report.
int renderPicture(EngineState& engine, PreviewState& preview, const RenderOptions& options,
                  Environment& environment, const char* nativePath, int width, int height);

// The loop of mode `nul`: one sample at each pixel centre, or at a random point of the pixel
// with `artefact`.
void renderLinesPlain(RenderJob& job);

// True when a key waits: the loops test it before every line.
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
