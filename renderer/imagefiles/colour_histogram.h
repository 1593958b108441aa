#pragma once
// The 6-bit colours of a picture: 64 x 64 lists indexed by (red, green), each list holding one
// node per blue value present, in ascending blue. While counting a node holds the number of
// pixels of its colour; once the palette is chosen it holds the colour's palette index, so the
// same nodes serve as the cache of the pixel lookups.
#include <cstddef>
#include <cstdint>

namespace renderer {

struct HistogramNode {
  std::uint16_t blue;   // 6-bit blue of this colour
  std::uint16_t value;  // pixel count (saturating at 65535), later the palette index
  HistogramNode* next;  // the next greater blue of the same (red, green)
};

constexpr int kHistogramSide = 64;
constexpr std::uint16_t kMaximumColourCount = 65535;
constexpr std::size_t kNodeBlockSize = 32000;

// Node memory: blocks of 32000 bytes handed out from the front; nothing is given back before
// releaseHistogram. Every block is chained through a small header so that it can be released.
struct NodePool {
  unsigned char* next = nullptr;  // the first free byte of the current block
  std::size_t remaining = 0;      // bytes left in the current block
  void* chain = nullptr;          // the blocks (and separate allocations), newest first
  void* (*allocateZeroed)(std::size_t size) = nullptr;  // calloc, unless a test replaces it
  bool failureIsSoft = false;     // set once the GIF stream has started: a failure only
                                  // means that the colour is not cached
};

struct ColourHistogram {
  HistogramNode* heads[kHistogramSide][kHistogramSide] = {};
  NodePool pool;
};

void releaseHistogram(ColourHistogram& histogram);  // gives every node back; empty again

// A node from the pool. Null only when memory is exhausted and the failure is soft; a hard
// failure prints the memory message and stops the run.
HistogramNode* allocateHistogramNode(NodePool& pool);

HistogramNode* findColour(const ColourHistogram& histogram, int red, int green, int blue);

// The node of the colour, created in its place with the value when absent. Null on a soft
// allocation failure.
HistogramNode* findOrAddColour(ColourHistogram& histogram, int red, int green, int blue,
                               std::uint16_t value);

// Adds pixels of a colour, creating its node when the colour is new; counts saturate.
void countColour(ColourHistogram& histogram, int red, int green, int blue, unsigned long pixels);

}  // namespace renderer
