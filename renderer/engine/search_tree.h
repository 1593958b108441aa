#pragma once
// The search tree the nearest-hit queries walk: the scene's primitives grouped by a binned
// surface-area split into leaves of at most the `enveloppe` count, under nodes of eight
// children whose boxes lie side by side so that two passes of four lanes test them all. Built
// once after parsing, read-only while rendering.
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/scene/primitive.h"
#include "renderer/scene/scene.h"

namespace renderer {

// The lanes of one box test, and the primitives of a leaf packet.
constexpr int kTreeWidth = 4;
// The children of a node. A large tree's walk waits on memory at every node: wide nodes make
// the tree shallow, so a ray opens fewer of them.
constexpr int kNodeWidth = 2 * kTreeWidth;
// Deep enough for any tree the build makes: past this depth it halves runs by count, so the
// depth stays within the logarithm of the object count.
constexpr int kTreeDepthLimit = 96;

// Boxes side by side, axis by axis: lowX[i] .. highZ[i] is child i's box.
template <class Coordinate, int kLanes>
struct alignas(32) BoxesSideBySide {
  Coordinate lowX[kLanes], highX[kLanes];
  Coordinate lowY[kLanes], highY[kLanes];
  Coordinate lowZ[kLanes], highZ[kLanes];
};

// A node's boxes are kept in single precision, rounded outwards: they only decide which
// children are opened, and half the bytes make a large tree's walk miss the cache half as
// often. The primitives' own boxes stay exact, for where a ray enters them orders the hits.
using NodeBoxes = BoxesSideBySide<float, kNodeWidth>;
using PrimitiveBoxes = BoxesSideBySide<double, kTreeWidth>;

// Child i of a node is another node (count 0, child = its index), a leaf of primitives (count =
// their number, child = its first packet), a leaf of plain spheres (count = minus their number,
// child = its first sphere packet), or empty (count 0, child -1, a box no ray meets).
struct TreeNode {
  NodeBoxes boxes;
  std::int32_t child[kNodeWidth];
  std::int32_t count[kNodeWidth];
};

// Four primitives of a leaf with their own boxes; a leaf's last packet may hold fewer (the
// unused places have no object and a box no ray meets).
struct PrimitivePacket {
  PrimitiveBoxes boxes;
  SceneObject* object[kTreeWidth];
};

// Four plain spheres of a leaf (no cuts, no particles, the box their centre -/+ their radius):
// their boxes and hits are computed from the packet as the sphere's own routine computes
// them, so a sphere the ray only passes near is never read from the scene. Unused places have
// no object and a sphere no ray meets.
struct alignas(32) SpherePacket {
  double centreX[kTreeWidth], centreY[kTreeWidth], centreZ[kTreeWidth], radius[kTreeWidth];
  SceneObject* object[kTreeWidth];
  Material* material[kTreeWidth];
};

struct SearchTree {
  TreeNode* nodes = nullptr;  // nodes[0] is the root
  std::int32_t nodeCount = 0;
  PrimitivePacket* packets = nullptr;
  std::int32_t packetCount = 0;
  SpherePacket* spherePackets = nullptr;
  std::int32_t spherePacketCount = 0;
  std::int32_t primitiveCount = 0;
  std::int32_t leafCount = 0;
  std::int32_t depth = 0;     // nodes on the longest path from the root
  bool wideLanes = false;     // the processor tests four boxes in one AVX2 register
};

// Builds the tree over the count primitives of the list from first on (following next links),
// with leaves of at most leafSize (at least 2). Needs two primitives or more.
std::shared_ptr<const SearchTree> buildSearchTree(SceneObject* first, long count, int leafSize);

// The same in two steps: the draft reads only the objects' boxes and takes nothing from the
// pool, so it may be made on another thread while the envelopes are grouped; the finish
// counts the draft's arrays in the pool (they stay where the draft made them, which the tree
// keeps alive) and stops with the allocation message past its limit. The draft of a large
// scene shares its work among up to threads threads, each taking runs of more than parallelRun
// objects; the tree is the same.
struct SearchTreeDraft;
constexpr std::int32_t kParallelRun = 4096;
std::shared_ptr<SearchTreeDraft> draftSearchTree(std::vector<SceneObject*> objects, int leafSize, int threads,
                                                 std::int32_t parallelRun = kParallelRun);
std::shared_ptr<const SearchTree> finishSearchTree(std::shared_ptr<SearchTreeDraft> draft);
std::vector<SceneObject*> listedObjects(SceneObject* first, long count);

// A node or leaf waiting on the search stack, with the distance at which the ray enters it.
struct SearchStackEntry {
  double entry;
  std::int32_t child;
  std::int32_t count;  // 0: a node; else a leaf of this many primitives
};

// A primitive hit met by a query, kept until the query knows which hit comes first.
struct SearchCandidate {
  double key;  // where the ray enters the primitive's box
  HitRecord hit;
};

// The most rays one ray packet walks together: camera rays of neighbouring pixels.
constexpr int kPacketRays = 16;

// What one query writes besides its answer: its stack, the hits it weighs, and counters of the
// work done. One per render context, so that contexts search the same tree side by side.
struct SearchScratch {
  // Each node opened adds at most seven entries to the stack, so the depth limit bounds it.
  SearchStackEntry stack[(kNodeWidth - 1) * kTreeDepthLimit + 2];
  std::vector<SearchCandidate> candidates;  // grows only for the rare ray that meets many
  std::vector<SearchCandidate> packetCandidates[kPacketRays];  // each ray's, in a ray packet
  std::uint64_t boxTests = 0;        // boxes tested, eight per node and four per packet
  std::uint64_t primitiveTests = 0;  // intersection routines called
  std::uint64_t bestFirstQueries = 0;  // queries whose tied hits the best-first search settled
  std::uint64_t packetRays = 0;        // rays walked in ray packets
  std::uint64_t packetLeaves = 0;      // leaves the ray packets opened
  int packetWidth = kPacketRays;       // the rays of the next ray packet
};

}  // namespace renderer
