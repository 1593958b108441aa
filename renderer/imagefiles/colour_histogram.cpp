/*
 * Counts colours in sorted linked lists, one per (red, green) pair, and serves their nodes from
 * pooled memory. countColour goes through findOrAddColour, which takes a missing node from
 * allocateHistogramNode; that carves it from the current block or asks allocateChained for more.
 * Nodes are never freed singly: releaseHistogram walks the chain of allocations and makes every
 * node pointer handed out invalid.
 */
#include "renderer/imagefiles/colour_histogram.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/textscreen.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

// Each block starts with the link to the previous one, so the nodes start after it.
struct BlockHeader {
  void* previous;
};
// The larger of the two sizes, so that the first node after the header is still suitably aligned.
constexpr std::size_t kHeaderSize = sizeof(BlockHeader) > alignof(HistogramNode)
                                        ? sizeof(BlockHeader)
                                        : alignof(HistogramNode);

void* callocBytes(std::size_t size) { return std::calloc(1, size); }

unsigned char* allocateChained(NodePool& pool, std::size_t payload) {
  void* (*allocate)(std::size_t) = pool.allocateZeroed ? pool.allocateZeroed : callocBytes;
  auto* block = static_cast<unsigned char*>(allocate(kHeaderSize + payload));
  if (!block) return nullptr;
  reinterpret_cast<BlockHeader*>(block)->previous = pool.chain;
  pool.chain = block;
  return block + kHeaderSize;
}

[[noreturn]] void stopOutOfMemory() {
  platform::printStandardOutput("\nMémoire RAM insuffisante !\n");
  fatalStop(1);
}

}  // namespace

void releaseHistogram(ColourHistogram& histogram) {
  void* block = histogram.pool.chain;
  while (block) {
    // The link lies inside the block, so it is read before the block is freed. std::free also
    // means that a replacement allocator must return memory from the malloc family.
    void* previous = static_cast<BlockHeader*>(block)->previous;
    std::free(block);
    block = previous;
  }
  histogram.pool.chain = nullptr;
  histogram.pool.next = nullptr;
  histogram.pool.remaining = 0;
  for (auto& row : histogram.heads)
    for (auto& head : row) head = nullptr;
}

HistogramNode* allocateHistogramNode(NodePool& pool) {
  constexpr std::size_t size = sizeof(HistogramNode);
  if (size > pool.remaining) {
    unsigned char* block = allocateChained(pool, kNodeBlockSize);
    if (block) {
      pool.next = block;
      pool.remaining = kNodeBlockSize;
    } else {
      // No new block: try the node on its own before giving up.
      unsigned char* single = allocateChained(pool, size);
      // Leaves next and remaining alone, so the following node asks for a full block again; the
      // chain still owns this one.
      if (single) return new (single) HistogramNode{};
      if (pool.failureIsSoft) return nullptr;
      stopOutOfMemory();
    }
  }
  auto* node = new (pool.next) HistogramNode{};
  pool.next += size;
  pool.remaining -= size;
  return node;
}

HistogramNode* findColour(const ColourHistogram& histogram, int red, int green, int blue) {
  for (HistogramNode* node = histogram.heads[red][green]; node; node = node->next) {
    if (node->blue == blue) return node;
    if (node->blue > blue) break;
  }
  return nullptr;
}

HistogramNode* findOrAddColour(ColourHistogram& histogram, int red, int green, int blue,
                               std::uint16_t value) {
  // Points at the link to change, not at a node, so inserting at the head, in the middle or at the
  // end is the same step. Adding 18 to 3, 17, 40 stops at the link from 17 to 40.
  HistogramNode** link = &histogram.heads[red][green];
  while (*link && (*link)->blue < blue) link = &(*link)->next;
  if (*link && (*link)->blue == blue) return *link;
  HistogramNode* node = allocateHistogramNode(histogram.pool);
  if (!node) return nullptr;
  node->blue = static_cast<std::uint16_t>(blue);
  node->value = value;
  node->next = *link;
  *link = node;
  return node;
}

void countColour(ColourHistogram& histogram, int red, int green, int blue, unsigned long pixels) {
  HistogramNode* node = findOrAddColour(histogram, red, green, blue, 0);
  if (!node) return;
  // Summed in the wider type before clamping: 65000 + 600 gives 65600 and is stored as 65535,
  // where 16 bits would wrap to 64.
  unsigned long total = node->value + pixels;
  node->value = static_cast<std::uint16_t>(total > kMaximumColourCount ? kMaximumColourCount
                                                                       : total);
}

}  // namespace renderer
