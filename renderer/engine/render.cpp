#include "renderer/engine/render.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "renderer/engine/antialias.h"
#include "renderer/runtime/pool.h"

namespace renderer {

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

RandomGenerator lineGenerator(std::uint32_t runSeed, int line) {
  // The seed and the line mixed so that neighbouring lines start far apart in the sequence.
  std::uint32_t mixed = runSeed + 0x9e3779b9u * (static_cast<std::uint32_t>(line) + 1u);
  mixed ^= mixed >> 16;
  mixed *= 0x7feb352du;
  mixed ^= mixed >> 15;
  mixed *= 0x846ca68bu;
  mixed ^= mixed >> 16;
  return RandomGenerator{mixed};
}

RandomGenerator pixelGenerator(std::uint32_t runSeed, int line, int column) {
  return lineGenerator(runSeed + 0x85ebca6bu * (static_cast<std::uint32_t>(column) + 1u), line);
}

void forgetShadowBlockers(EngineState& engine) {
  std::fill(engine.shadowCache.begin(), engine.shadowCache.end(), nullptr);
}

void beginUnit(EngineState& engine, int line) {
  engine.random = lineGenerator(engine.runSeed, line);
  forgetShadowBlockers(engine);
}

constexpr int kMostRenderThreads = 256;

int renderThreadCount(int requested) {
  const int count = requested > 0 ? requested : platform::usableProcessorCount();
  return std::clamp(count, 1, kMostRenderThreads);
}

namespace {

// A picture has height lines: a range outside it would write lines the header does not hold.
void keepRangeInsidePicture(Environment& environment, int height) {
  environment.firstLine = std::max(environment.firstLine, 0);
  environment.lastLine = std::min(environment.lastLine, height);
}

// The units of one render between the pool's threads and the render's own thread. A thread
// takes the next unit once its result slot is free (the unit that used it before has been
// handed over). The slots span a window of units ahead of the hand-over: on a busy machine a
// thread is often held off its processor for milliseconds, and with only a few slots per
// thread the others would soon wait for its unit; the window is bounded in bytes, so the
// results held at once do not grow with the picture.
struct UnitQueue {
  const PixelLoop* loop = nullptr;
  const std::vector<RenderUnit>* units = nullptr;
  int slots = 0;
  std::size_t slotBytes = 0;
  std::unique_ptr<PixelBuffer> results;
  std::vector<int> finished;  // per slot: the unit whose result it holds, -1 while none

  std::mutex mutex;
  std::condition_variable unitFinished;  // the render's thread waits on it for its next unit
  std::condition_variable slotFreed;     // threads wait on it for a free slot
  int nextUnit = 0;         // the next unit a thread takes
  int handedOver = 0;       // units the render's thread is done with
  int awaitedUnit = -1;     // the unit the render's thread waits for, -1 while it does not wait
  int waitingThreads = 0;   // threads waiting for a free slot
  bool stopping = false;

  std::uint8_t* slot(int unit) { return results->bytes + static_cast<std::size_t>(unit % slots) * slotBytes; }
};

constexpr std::size_t kWindowBytes = std::size_t(4) << 20;

int windowSlots(int threads, int unitCount, std::size_t slotBytes) {
  const std::size_t byBytes = kWindowBytes / std::max<std::size_t>(slotBytes, 1);
  const int wanted = static_cast<int>(std::min<std::size_t>(byBytes, static_cast<std::size_t>(unitCount)));
  return std::max(2 * threads, wanted);
}

void traceUnits(UnitQueue& queue, RenderJob& job, LoopScratch& scratch) {
  const int count = static_cast<int>(queue.units->size());
  for (;;) {
    int unit;
    {
      std::unique_lock<std::mutex> lock(queue.mutex);
      ++queue.waitingThreads;
      queue.slotFreed.wait(lock, [&] {
        return queue.stopping || queue.nextUnit >= count || queue.nextUnit - queue.handedOver < queue.slots;
      });
      --queue.waitingThreads;
      if (queue.stopping || queue.nextUnit >= count) return;
      unit = queue.nextUnit++;
    }
    queue.loop->trace(job, scratch, (*queue.units)[static_cast<std::size_t>(unit)], queue.slot(unit));
    bool awaited;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      queue.finished[static_cast<std::size_t>(unit % queue.slots)] = unit;
      awaited = queue.awaitedUnit == unit;
    }
    if (awaited) queue.unitFinished.notify_one();
  }
}

// Hands the units over in order as they are finished; stops at a waiting key.
void handOverUnits(UnitQueue& queue, LineOutput& output) {
  const int count = static_cast<int>(queue.units->size());
  for (int unit = 0; unit < count; ++unit) {
    const RenderUnit& work = (*queue.units)[static_cast<std::size_t>(unit)];
    queue.loop->mark(output, work);
    {
      std::unique_lock<std::mutex> lock(queue.mutex);
      queue.awaitedUnit = unit;
      queue.unitFinished.wait(lock, [&] { return queue.finished[static_cast<std::size_t>(unit % queue.slots)] == unit; });
      queue.awaitedUnit = -1;
    }
    const bool goOn = queue.loop->handOver(output, work, queue.slot(unit));
    bool someoneWaits;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      queue.handedOver = unit + 1;
      if (!goOn) queue.stopping = true;
      someoneWaits = queue.waitingThreads > 0;
    }
    if (someoneWaits) queue.slotFreed.notify_all();
    if (!goOn) return;
  }
}

// Traces the units on threads contexts, each a copy of the engine, and adds their counters to it.
void runUnits(EngineState& engine, const PixelLoop& loop, const std::vector<RenderUnit>& units,
              const Environment& environment, const CameraFrame& camera, int threadCount, LineOutput& output) {
  if (units.empty()) return;
  const int threads = std::min(threadCount, static_cast<int>(units.size()));
  UnitQueue queue;
  queue.loop = &loop;
  queue.units = &units;
  queue.slotBytes = loop.unitBytes(camera.width);
  queue.slots = windowSlots(threads, static_cast<int>(units.size()), queue.slotBytes);
  queue.results = std::make_unique<PixelBuffer>(queue.slotBytes * static_cast<std::size_t>(queue.slots),
                                                "≡ Buffer pixel/rayon");
  queue.finished.assign(static_cast<std::size_t>(queue.slots), -1);

  std::vector<EngineState> contexts(static_cast<std::size_t>(threads), engine);
  std::vector<RenderJob> jobs(static_cast<std::size_t>(threads));
  std::vector<LoopScratch> scratch(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    EngineState& context = contexts[static_cast<std::size_t>(t)];
    context.statistics = EngineStatistics{};
    jobs[static_cast<std::size_t>(t)] = RenderJob{&context, &environment, camera, environment.lastLine};
    loop.prepare(scratch[static_cast<std::size_t>(t)], camera.width);
  }
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t)
    pool.emplace_back(traceUnits, std::ref(queue), std::ref(jobs[static_cast<std::size_t>(t)]),
                      std::ref(scratch[static_cast<std::size_t>(t)]));
  handOverUnits(queue, output);
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.stopping = true;
  }
  queue.slotFreed.notify_all();
  for (std::thread& thread : pool) thread.join();
  for (const EngineState& context : contexts) addStatistics(engine.statistics, context.statistics);
}

}  // namespace

int renderPicture(EngineState& engine, PreviewState& preview, const RenderOptions& options,
                  Environment& environment, const char* nativePath, int width, int height) {
  previewBegin(preview, options, width, height);
  keepRangeInsidePicture(environment, height);
  const int rangeStart = environment.firstLine;
  PictureResume resume;
  if (options.redisplayOnResume != 0) {
    resume.plot = previewPlotPixel;
    resume.plotContext = &preview;
  }
  NativePicture* picture = openNativePicture(nativePath, width, height, environment.firstLine, environment.lastLine,
                                             options.resumeRender != 0 ? &resume : nullptr);
  const CameraFrame camera = deriveCameraFrame(environment, width, height);
  const int tracedFrom = environment.firstLine;

  if (const PixelLoop* loop = pixelLoopOf(environment.antialias)) {
    LineOutput output;
    output.picture = picture;
    output.preview = &preview;
    output.width = width;
    output.firstLine = environment.firstLine;
    output.endLine = environment.lastLine;
    output.line = std::make_unique<PixelBuffer>(static_cast<std::size_t>(width) * 4, "≡ Buffer pixel/rayon");
    output.carried = std::make_unique<PixelBuffer>(static_cast<std::size_t>(width + 1) * 4, "≡ Buffer pixel/rayon");
    std::vector<RenderUnit> units;
    loop->plan(environment, rangeStart, environment.firstLine, environment.lastLine, units);
    runUnits(engine, *loop, units, environment, camera, renderThreadCount(options.threadCount), output);
  }
  closeNativePicture(*picture);
  return tracedFrom;
}

}  // namespace renderer
