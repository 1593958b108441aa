#include "renderer/engine/render.h"

#include <algorithm>
#include <cstdlib>

#include "platform/keyboard.h"
#include "renderer/runtime/pool.h"
#include "renderer/engine/antialias.h"

PixelBuffer::PixelBuffer(std::size_t size, const char* label) {
  bytes = static_cast<std::uint8_t*>(checkAllocation(std::calloc(std::max<std::size_t>(size, 1), 1), label));
}

PixelBuffer::~PixelBuffer() { std::free(bytes); }

bool keyStopsRender() { return platform::keyPending(); }

void storePixel(std::uint8_t* line, int x, const Color& colour) {
  line[4 * x] = colourByte(colour.red);
  line[4 * x + 1] = colourByte(colour.green);
  line[4 * x + 2] = colourByte(colour.blue);
}

void renderLinesPlain(RenderJob& job) {
  const int width = job.camera.width;
  const bool jitter = job.environment->artefact != 0;
  PixelBuffer line(static_cast<std::size_t>(width) * 4, "≡ Buffer pixel/rayon");
  for (int y = job.environment->firstLine; y < job.environment->lastLine; ++y) {
    if (keyStopsRender()) break;
    previewMarkLine(*job.preview, y);
    for (int x = 0; x < width; ++x) {
      double sampleX = x + 0.5, sampleY = y + 0.5;
      if (jitter) {
        sampleX = x + unitRandom(job.engine->random);
        sampleY = y + unitRandom(job.engine->random);
      }
      Color colour;
      samplePixel(*job.engine, job.camera, sampleX, sampleY, colour);
      storePixel(line.bytes, x, colour);
      previewPlot(*job.preview, x, y, line.bytes[4 * x], line.bytes[4 * x + 1], line.bytes[4 * x + 2]);
    }
    writeNativeLine(*job.picture, line.bytes);
  }
}

namespace {

using PixelLoop = void (*)(RenderJob& job);

// The loops by anti-aliasing mode: nul, soigne, rapide, recursif.
constexpr PixelLoop kPixelLoops[] = {renderLinesPlain, renderLinesSoigne, renderLinesRapide,
                                     renderLinesRecursif};
static_assert(sizeof kPixelLoops / sizeof kPixelLoops[0] == kAntialiasRecursive + 1);

// A picture has height lines: a range outside it would write lines the header does not hold.
void keepRangeInsidePicture(Environment& environment, int height) {
  environment.firstLine = std::max(environment.firstLine, 0);
  environment.lastLine = std::min(environment.lastLine, height);
}

}  // namespace

int renderPicture(EngineState& engine, PreviewState& preview, const RenderOptions& options,
                  Environment& environment, const char* nativePath, int width, int height) {
  previewBegin(preview, options, width, height);
  keepRangeInsidePicture(environment, height);
  RenderJob job;
  job.engine = &engine;
  job.environment = &environment;
  job.preview = &preview;
  PictureResume resume;
  if (options.redisplayOnResume != 0) {
    resume.plot = previewPlotPixel;
    resume.plotContext = &preview;
  }
  job.picture = openNativePicture(nativePath, width, height, environment.firstLine, environment.lastLine,
                                  options.resumeRender != 0 ? &resume : nullptr);
  job.camera = deriveCameraFrame(environment, width, height);
  const int tracedFrom = environment.firstLine;
  const int mode = environment.antialias;
  // A picture continued when already whole has no line left to trace (soigne would still
  // sample the row above its first line), so such a run only exports.
  const bool linesLeft = environment.firstLine < environment.lastLine;
  if (linesLeft && mode >= kAntialiasNone && mode <= kAntialiasRecursive) kPixelLoops[mode](job);
  closeNativePicture(*job.picture);
  return tracedFrom;
}
