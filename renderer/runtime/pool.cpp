#include "renderer/runtime/pool.h"

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

constexpr std::size_t kChunkSize = 32750;
// Chunks are cut from slabs of this size, on large pages where the system gives them: the
// objects of a big scene then sit on a few pages, which its rays visit in every order.
constexpr std::size_t kSlabSize = std::size_t(4) << 20;
// Every block starts on the strictest alignment of the platform, so records holding
// doubles are never misaligned (the chunk rules still count the requested sizes).
constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

// Every heap block of the pool sits behind a header that links it for resetPool.
struct alignas(std::max_align_t) HeapBlock {
  HeapBlock* next;
};

struct Pool {
  char* nextFree = nullptr;
  std::size_t remaining = 0;
  std::uint32_t total = 0;  // a 32-bit count, as shown to the user
  unsigned long progressCalls = 0;
  HeapBlock* heapBlocks = nullptr;
  char* slabFree = nullptr;     // the next chunk of the current slab
  std::size_t slabRemaining = 0;
  std::uint64_t heapBytes = 0;  // taken from the system, headers included
  std::uint64_t limit = 0;      // 0: not chosen yet
  unsigned slabsTaken = 0;
};

std::uint64_t defaultLimit() {
  const std::uint64_t memory = platform::physicalMemoryBytes();
  return memory ? memory / 4 * 3 : UINT64_MAX;
}

Pool& pool() {
  static Pool state;
  return state;
}

// Whether taken more bytes stay within the limit.
bool withinLimit(std::uint64_t taken) {
  Pool& state = pool();
  if (state.limit == 0) state.limit = defaultLimit();
  return taken <= state.limit - state.heapBytes;
}

// Links a block of taken bytes (its header included) into the pool; gives the room after it.
void* adopt(void* memory, std::uint64_t taken) {
  Pool& state = pool();
  auto* block = static_cast<HeapBlock*>(memory);
  block->next = state.heapBlocks;
  state.heapBlocks = block;
  state.heapBytes += taken;
  return block + 1;
}

void* heapAllocate(std::size_t size) {
  if (size > SIZE_MAX - sizeof(HeapBlock)) return nullptr;
  const std::uint64_t taken = sizeof(HeapBlock) + size;
  if (!withinLimit(taken)) return nullptr;
  void* memory = platform::allocateBlock(taken, alignof(HeapBlock));
  return memory ? adopt(memory, taken) : nullptr;
}

// Slabs made ready ahead, on a thread of their own, once a scene has shown itself large: the
// system clears fresh pages on their first touch, and that then costs this thread, not the
// parser. Never destroyed, since its thread waits until the process ends.
class SlabsAhead {
 public:
  static SlabsAhead& instance() {
    static SlabsAhead* const ahead = new SlabsAhead;
    return *ahead;
  }

  // A ready slab, or null when none is ready yet; either way the next one is asked for.
  void* take() {
    std::unique_lock<std::mutex> lock(mutex_);
    void* slab = ready_;
    ready_ = nullptr;
    wanted_ = true;
    if (!started_) start();
    lock.unlock();
    wake_.notify_one();
    return slab;
  }

 private:
  void start() {
    started_ = true;
    try {
      std::thread([this] { makeSlabs(); }).detach();
    } catch (const std::system_error&) {
      // No thread: every slab is made when it is needed, as for small scenes.
    }
  }

  void makeSlabs() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      // One slab at a time: the next is made only once the last was taken.
      wake_.wait(lock, [this] { return wanted_ && ready_ == nullptr; });
      wanted_ = false;
      lock.unlock();
      void* slab = platform::allocateBlock(kSlabSize, alignof(HeapBlock));
      if (slab != nullptr) {
        volatile char* const bytes = static_cast<char*>(slab);
        for (std::size_t page = 0; page < kSlabSize; page += 4096) bytes[page] = 0;
      }
      lock.lock();
      ready_ = slab;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  void* ready_ = nullptr;
  bool wanted_ = false;
  bool started_ = false;
};

// Slabs a scene takes before the next ones are made ahead: small scenes never start the thread.
constexpr unsigned kSlabsBeforeAhead = 2;

// A new slab's room after its header: made ahead when one is ready, else here.
void* newSlab() {
  Pool& state = pool();
  const std::size_t usable = kSlabSize - sizeof(HeapBlock);
  if (state.slabsTaken++ < kSlabsBeforeAhead) return heapAllocate(usable);
  void* ready = SlabsAhead::instance().take();
  if (ready == nullptr) return heapAllocate(usable);
  if (!withinLimit(kSlabSize)) {
    std::free(ready);
    return nullptr;
  }
  return adopt(ready, kSlabSize);
}

std::size_t alignedSize(std::size_t size) {
  return (size + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
}

// The next piece of step bytes from a run, or the run's rest when it is shorter.
char* cutFrom(char*& next, std::size_t& remaining, std::size_t step) {
  char* piece = next;
  const std::size_t taken = step < remaining ? step : remaining;
  next += taken;
  remaining -= taken;
  return piece;
}

// A fresh chunk: the next of the current slab, or of a new one. Near the limit, where a whole
// slab no longer fits, chunks come one by one.
void* freshChunk() {
  Pool& state = pool();
  if (state.slabRemaining < kChunkSize) {
    // With its header the slab takes a whole number of large pages.
    void* slab = newSlab();
    if (!slab) return heapAllocate(kChunkSize);
    state.slabFree = static_cast<char*>(slab);
    state.slabRemaining = kSlabSize - sizeof(HeapBlock);
  }
  return cutFrom(state.slabFree, state.slabRemaining, alignedSize(kChunkSize));
}

void* serveFromChunk(std::size_t size) {
  Pool& state = pool();
  void* block = cutFrom(state.nextFree, state.remaining, alignedSize(size));
  state.total += static_cast<std::uint32_t>(size);
  return block;
}

}  // namespace

void* poolAllocate(std::size_t size) {
  Pool& state = pool();
  if (size > kChunkSize) {
    void* block = heapAllocate(size);
    if (block) state.total += static_cast<std::uint32_t>(size);
    return block;
  }
  if (size <= state.remaining) return serveFromChunk(size);
  void* chunk = freshChunk();
  if (!chunk) {
    void* block = heapAllocate(size);
    if (block) state.total += static_cast<std::uint32_t>(size);
    return block;
  }
  state.nextFree = static_cast<char*>(chunk);
  state.remaining = kChunkSize;
  return serveFromChunk(size);
}

void* checkAllocation(void* block, const char* label) {
  if (block) return block;
  consolePrint("\nS T O P !\nErreur d'allocation mémoire :\n%s.", label);
  fatalStop(1);
}

unsigned long poolTotal() { return pool().total; }

bool countBlockOutsidePool(std::size_t size) {
  Pool& state = pool();
  if (!withinLimit(size)) return false;
  state.heapBytes += size;
  state.total += static_cast<std::uint32_t>(size);
  return true;
}

void resetPool() {
  Pool& state = pool();
  while (state.heapBlocks) {
    HeapBlock* next = state.heapBlocks->next;
    std::free(state.heapBlocks);
    state.heapBlocks = next;
  }
  const std::uint64_t limit = state.limit;
  state = Pool{};
  state.limit = limit;
}

void setPoolLimit(unsigned long long bytes) { pool().limit = bytes ? bytes : defaultLimit(); }

void allocationProgress() {
  Pool& state = pool();
  if (state.progressCalls % 16 == 0) consolePrint("\rAllocation mémoire : %lu", poolTotal());
  ++state.progressCalls;
  if (platform::keyPending()) abortOnKey();
}

}  // namespace renderer
