#include "renderer/engine/search_tree.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>
#include <xmmintrin.h>

#include "platform/machine.h"
#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/primitive_tables.h"

namespace renderer {

namespace {

constexpr double kNowhere = 1e30;
constexpr int kBinCount = 16;

// Left unset when declared (the bins are many); empty() is the box of nothing.
struct Bounds {
  double low[3];
  double high[3];

  static Bounds empty() { return Bounds{{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}}; }

  void grow(const Bounds& other) {
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], other.low[axis]);
      high[axis] = std::max(high[axis], other.high[axis]);
    }
  }
  void grow(const double point[3]) {
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], point[axis]);
      high[axis] = std::max(high[axis], point[axis]);
    }
  }
  // Half the surface area; boxes too large to measure count as very large.
  double area() const {
    const double x = high[0] - low[0], y = high[1] - low[1], z = high[2] - low[2];
    if (!(x >= 0 && y >= 0 && z >= 0)) return 0;
    const double half = x * y + y * z + z * x;
    return std::isfinite(half) ? half : 1e300;
  }
};

// An object as the build weighs it: its box in single precision (the costs need no more; the
// tree's boxes are taken from the objects themselves), and its place in the object array.
struct alignas(16) Item {
  float low[4], high[4];  // x, y, z and an unused lane, for the four-lane bins
  std::uint32_t index;
  float centre(int axis) const { return low[axis] + high[axis]; }
};

// An object in its place in the tree: after the build, the items' order is the leaves' order,
// and the exact boxes are copied there once, so that the measuring and the gathering read
// them one after the other instead of from objects spread over the memory.
struct PlacedObject {
  Bounds box;
  SceneObject* object;
  // A plain sphere's own centre, radius and material, which its packet copies.
  bool plainSphere;
  double radius;
  Vec3 centre;
  Material* material;
};

// A bin's box in single precision, grown four lanes at a time.
struct BinBox {
  __m128 low, high;
  void clear() {
    low = _mm_set1_ps(HUGE_VALF);
    high = _mm_set1_ps(-HUGE_VALF);
  }
  void grow(const Item& item) {
    low = _mm_min_ps(low, _mm_load_ps(item.low));
    high = _mm_max_ps(high, _mm_load_ps(item.high));
  }
  void grow(const BinBox& other) {
    low = _mm_min_ps(low, other.low);
    high = _mm_max_ps(high, other.high);
  }
  double area() const {
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, low);
    _mm_store_ps(h, high);
    Bounds box{{l[0], l[1], l[2]}, {h[0], h[1], h[2]}};
    return box.area();
  }
};

// The storage of one of the draft's arrays, left uninitialised (what fills it writes every
// element it later reads), on large pages when it spans one or more, since the build and the
// render walk it in every order; untouched capacity costs no memory.
class ArrayBlock {
 public:
  ArrayBlock() = default;
  ArrayBlock(std::size_t bytes, std::size_t alignment) : data_(platform::allocateBlock(bytes, alignment)) {}
  ~ArrayBlock() { std::free(data_); }
  ArrayBlock(const ArrayBlock&) = delete;
  ArrayBlock& operator=(const ArrayBlock&) = delete;
  ArrayBlock& operator=(ArrayBlock&& other) noexcept {
    std::swap(data_, other.data_);
    return *this;
  }
  template <class T>
  T* as() const {
    return static_cast<T*>(data_);
  }

 private:
  void* data_ = nullptr;
};

// The binary tree first; it is then gathered into nodes of eight.
struct BinaryNode {
  Bounds box;                          // the exact union of the objects' boxes
  double area = 0;
  std::int32_t left = -1, right = -1;  // -1: a leaf
  std::int32_t first = 0, count = 0;   // a leaf's items
};

// Runs larger than this are cut on their widest axis only: the cut of the top levels matters
// little, and binning one axis instead of three makes large builds three times faster.
constexpr std::int32_t kOneAxisRun = 4096;

// Room for the binary nodes of a run: a cut never leaves a side empty, so there are fewer than
// two per object. Reserved room that is never written takes no memory.
std::size_t nodeRoom(std::int32_t count) { return 2 * static_cast<std::size_t>(std::max(count, 1)); }

// A place no node took: a leaf of nothing (every real leaf holds an object).
bool unusedPlace(const BinaryNode& node) { return node.left < 0 && node.count == 0; }

// The binary nodes of one build, shared by its threads. Each thread takes places a run at a
// time, so that no thread copies another's nodes when it joins. A node's place always follows
// its parent's (a run taken later lies farther on), which the measuring relies on. Places left
// at the end of a thread's run stay unused.
class NodeStore {
 public:
  static constexpr std::int32_t kRun = 1024;
  // Room for the nodes of count objects built by up to builders threads.
  NodeStore(std::int32_t count, int builders)
      : capacity_(static_cast<std::int32_t>(nodeRoom(count)) + (builders + 1) * kRun),
        block_(static_cast<std::size_t>(capacity_) * sizeof(BinaryNode), alignof(BinaryNode)) {}
  bool made() const { return block_.as<BinaryNode>() != nullptr; }
  BinaryNode& operator[](std::int32_t index) const { return block_.as<BinaryNode>()[index]; }
  // The places handed out so far: every node lies below.
  std::int32_t taken() const { return next_.load(std::memory_order_acquire); }
  std::int32_t takeRun() {
    const std::int32_t first = next_.fetch_add(kRun, std::memory_order_acq_rel);
    if (first > capacity_ - kRun) std::abort();  // the room above is a bound, never reached
    return first;
  }

 private:
  const std::int32_t capacity_;
  ArrayBlock block_;
  std::atomic<std::int32_t> next_{0};
};

class Builder {
 public:
  Builder(Item* items, NodeStore& store, int leafSize, std::int32_t parallelRun)
      : items_(items), store_(store), leafSize_(leafSize), parallelRun_(parallelRun) {}
  // The places of the run this builder took and did not fill are left unused.
  ~Builder() {
    for (; nextPlace_ < endPlace_; ++nextPlace_) new (&store_[nextPlace_]) BinaryNode{};
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // Builds the run and gives its node's place; with helpers, large runs hand their first half
  // to another thread.
  std::int32_t build(std::int32_t first, std::int32_t count, int depth, int helpers = 0) {
    const std::int32_t index = place();
    BinaryNode& node = *new (&store_[index]) BinaryNode{};
    if (count <= leafSize_) {
      node.first = first;
      node.count = count;
      return index;
    }
    Bounds centres = Bounds::empty();
    for (std::int32_t i = first; i < first + count; ++i) {
      const Item& item = items_[i];
      const double centre[3] = {item.centre(0), item.centre(1), item.centre(2)};
      centres.grow(centre);
    }
    const std::int32_t middle = split(first, count, centres, depth);
    std::int32_t left, right;
    if (helpers > 0 && count > parallelRun_) {
      const int otherHelpers = (helpers - 1) / 2;
      std::thread worker([&] {
        Builder other(items_, store_, leafSize_, parallelRun_);
        left = other.build(first, middle - first, depth + 1, otherHelpers);
      });
      right = build(middle, first + count - middle, depth + 1, helpers - 1 - otherHelpers);
      worker.join();
    } else {
      left = build(first, middle - first, depth + 1);
      right = build(middle, first + count - middle, depth + 1);
    }
    node.left = left;
    node.right = right;
    return index;
  }

  // The exact boxes, children before parents (their places follow their parents').
  static void measure(const NodeStore& store, const PlacedObject* placed) {
    for (std::int32_t index = store.taken(); index-- > 0;) {
      BinaryNode& node = store[index];
      if (unusedPlace(node)) continue;
      Bounds box = Bounds::empty();
      if (node.left < 0) {
        for (std::int32_t i = node.first; i < node.first + node.count; ++i) box.grow(placed[i].box);
      } else {
        box = store[node.left].box;
        box.grow(store[node.right].box);
      }
      node.box = box;
      node.area = box.area();
    }
  }

 private:
  Item* const items_;
  NodeStore& store_;
  int leafSize_;
  std::int32_t parallelRun_;
  std::int32_t nextPlace_ = 0, endPlace_ = 0;  // the places left in this builder's run

  std::int32_t place() {
    if (nextPlace_ == endPlace_) {
      nextPlace_ = store_.takeRun();
      endPlace_ = nextPlace_ + NodeStore::kRun;
    }
    return nextPlace_++;
  }

  // Where the run is cut: the cheapest of the binned cuts by surface area, or half by count
  // when no cut separates the centres or the tree grows too deep.
  std::int32_t split(std::int32_t first, std::int32_t count, const Bounds& centres, int depth) {
    Item* begin = items_ + first;
    Item* end = begin + count;
    int bestAxis = -1;
    int bestCut = 0;
    double bestCost = HUGE_VAL;
    // Small runs take fewer bins: their set-up would cost more than the binning itself.
    const int bins = std::clamp(count / 2, 4, kBinCount);
    if (depth < kTreeDepthLimit / 2) {
      double low[3], scale[3];
      bool usable[3];
      int widest = 0;
      for (int axis = 0; axis < 3; ++axis) {
        const double extent = centres.high[axis] - centres.low[axis];
        usable[axis] = extent > 0 && std::isfinite(extent);
        low[axis] = centres.low[axis];
        scale[axis] = usable[axis] ? bins / extent : 0;
        if (usable[axis] && !(extent <= centres.high[widest] - centres.low[widest])) widest = axis;
      }
      if (count > kOneAxisRun)
        for (int axis = 0; axis < 3; ++axis) usable[axis] = usable[axis] && axis == widest;
      BinBox binBox[3][kBinCount];
      std::int32_t binCount[3][kBinCount];
      for (int axis = 0; axis < 3; ++axis) {
        if (!usable[axis]) continue;
        for (int bin = 0; bin < bins; ++bin) {
          binBox[axis][bin].clear();
          binCount[axis][bin] = 0;
        }
      }
      for (Item* item = begin; item != end; ++item) {
        for (int axis = 0; axis < 3; ++axis) {
          if (!usable[axis]) continue;
          const int bin = binOf(item->centre(axis), low[axis], scale[axis], bins);
          binBox[axis][bin].grow(*item);
          ++binCount[axis][bin];
        }
      }
      for (int axis = 0; axis < 3; ++axis) {
        if (!usable[axis]) continue;
        // Areas of everything right of each cut, then sweep from the left.
        double rightArea[kBinCount];
        std::int32_t rightCount[kBinCount];
        BinBox running;
        running.clear();
        std::int32_t runningCount = 0;
        for (int bin = bins - 1; bin > 0; --bin) {
          running.grow(binBox[axis][bin]);
          runningCount += binCount[axis][bin];
          rightArea[bin] = running.area();
          rightCount[bin] = runningCount;
        }
        running.clear();
        runningCount = 0;
        for (int cut = 1; cut < bins; ++cut) {
          running.grow(binBox[axis][cut - 1]);
          runningCount += binCount[axis][cut - 1];
          if (runningCount == 0 || rightCount[cut] == 0) continue;
          const double cost = running.area() * runningCount + rightArea[cut] * rightCount[cut];
          if (cost < bestCost) {
            bestCost = cost;
            bestAxis = axis;
            bestCut = cut;
          }
        }
      }
    }
    if (bestAxis < 0) return halveByCount(first, count, centres);
    const double low = centres.low[bestAxis];
    const double scale = bins / (centres.high[bestAxis] - low);
    Item* middle = std::partition(
        begin, end, [&](const Item& item) { return binOf(item.centre(bestAxis), low, scale, bins) < bestCut; });
    return first + static_cast<std::int32_t>(middle - begin);
  }

  static int binOf(double centre, double low, double scale, int bins) {
    const double place = (centre - low) * scale;
    if (!(place > 0)) return 0;
    return place >= bins - 1 ? bins - 1 : static_cast<int>(place);
  }

  // The half with the lower centres on the widest axis, the other half above.
  std::int32_t halveByCount(std::int32_t first, std::int32_t count, const Bounds& centres) {
    int axis = 0;
    double widest = -1;
    for (int candidate = 0; candidate < 3; ++candidate) {
      const double extent = centres.high[candidate] - centres.low[candidate];
      if (extent > widest) {
        widest = extent;
        axis = candidate;
      }
    }
    Item* begin = items_ + first;
    const std::int32_t half = count / 2;
    std::nth_element(begin, begin + half, begin + count, [axis](const Item& a, const Item& b) {
      return a.centre(axis) < b.centre(axis) || (a.centre(axis) == b.centre(axis) && a.index < b.index);
    });
    return first + half;
  }
};

template <int kLanes>
void setBox(BoxesSideBySide<double, kLanes>& boxes, int lane, const double low[3], const double high[3]) {
  boxes.lowX[lane] = low[0];
  boxes.highX[lane] = high[0];
  boxes.lowY[lane] = low[1];
  boxes.highY[lane] = high[1];
  boxes.lowZ[lane] = low[2];
  boxes.highZ[lane] = high[2];
}

// The nearest float at or below value, and at or above it: a node's box may only grow.
float floatBelow(double value) {
  const float rounded = static_cast<float>(value);
  return static_cast<double>(rounded) > value ? std::nextafter(rounded, -HUGE_VALF) : rounded;
}
float floatAbove(double value) {
  const float rounded = static_cast<float>(value);
  return static_cast<double>(rounded) < value ? std::nextafter(rounded, HUGE_VALF) : rounded;
}

template <int kLanes>
void setBox(BoxesSideBySide<float, kLanes>& boxes, int lane, const double low[3], const double high[3]) {
  boxes.lowX[lane] = floatBelow(low[0]);
  boxes.highX[lane] = floatAbove(high[0]);
  boxes.lowY[lane] = floatBelow(low[1]);
  boxes.highY[lane] = floatAbove(high[1]);
  boxes.lowZ[lane] = floatBelow(low[2]);
  boxes.highZ[lane] = floatAbove(high[2]);
}

// A box no ray meets: far out on every axis (within single precision), so every slab test
// rejects it.
template <class Boxes>
void setNowhere(Boxes& boxes, int lane) {
  const double nowhere[3] = {kNowhere, kNowhere, kNowhere};
  setBox(boxes, lane, nowhere, nowhere);
}

// A sphere a sphere packet may hold: the plain kind with the sphere's own routine and no cuts,
// whose box is its centre -/+ the radius whose square its test uses, so that the packet gives
// the very box and the very hits. Gives that centre and radius.
bool plainSphere(const SceneObject& object, Vec3& centre, double& radius) {
  if (object.type != kSphere || object.cuts != nullptr || object.routines == nullptr ||
      object.routines->intersect != intersectSphere || object.parameters == nullptr)
    return false;
  const auto& sphere = *static_cast<const SphereParameters*>(object.parameters);
  const double r = std::sqrt(sphere.squaredRadius);
  if (!(r * r == sphere.squaredRadius)) return false;
  const Vec3 extent{r, r, r};
  const Vec3 low = sphere.centre - extent, high = sphere.centre + extent;
  const bool sameBox = low.x == object.boxMin.x && low.y == object.boxMin.y && low.z == object.boxMin.z &&
                       high.x == object.boxMax.x && high.y == object.boxMax.y && high.z == object.boxMax.z;
  if (!sameBox) return false;
  centre = sphere.centre;
  radius = r;
  return true;
}

// Gathers the binary tree into nodes of eight: each node takes the two children of its binary
// node and opens the largest inner child until it has eight.
class Gatherer {
 public:
  Gatherer(const NodeStore& binary, const PlacedObject* placed, SearchTree& tree)
      : binary_(binary), placed_(placed), tree_(tree) {}

  std::int32_t gather(std::int32_t binaryIndex, int depth) {
    tree_.depth = std::max(tree_.depth, depth);
    const std::int32_t index = tree_.nodeCount++;
    std::int32_t children[kNodeWidth] = {binary_[binaryIndex].left, binary_[binaryIndex].right};
    int count = 2;
    // A run small enough for one leaf still sits under a root node.
    if (binary_[binaryIndex].left < 0) {
      children[0] = binaryIndex;
      count = 1;
    }
    while (count < kNodeWidth) {
      int largest = -1;
      double largestArea = -1;
      for (int i = 0; i < count; ++i) {
        const BinaryNode& child = binary_[children[i]];
        if (child.left >= 0 && child.area > largestArea) {
          largestArea = child.area;
          largest = i;
        }
      }
      if (largest < 0) break;
      const BinaryNode& opened = binary_[children[largest]];
      children[largest] = opened.left;
      children[count++] = opened.right;
    }
    for (int lane = 0; lane < kNodeWidth; ++lane) {
      if (lane >= count) {
        setNowhere(tree_.nodes[index].boxes, lane);
        tree_.nodes[index].child[lane] = -1;
        tree_.nodes[index].count[lane] = 0;
        continue;
      }
      const BinaryNode& child = binary_[children[lane]];
      setBox(tree_.nodes[index].boxes, lane, child.box.low, child.box.high);
      if (child.left < 0 && holdsPlainSpheres(child)) {
        tree_.nodes[index].child[lane] = emitSphereLeaf(child);
        tree_.nodes[index].count[lane] = -child.count;
      } else if (child.left < 0) {
        tree_.nodes[index].child[lane] = emitLeaf(child);
        tree_.nodes[index].count[lane] = child.count;
      } else {
        const std::int32_t inner = gather(children[lane], depth + 1);
        tree_.nodes[index].child[lane] = inner;
        tree_.nodes[index].count[lane] = 0;
      }
    }
    return index;
  }

 private:
  const NodeStore& binary_;
  const PlacedObject* placed_;
  SearchTree& tree_;

  // The leaf's objects in packets of four; the last packet's unused places are filled empty.
  template <class Packet>
  std::int32_t emitPackets(const BinaryNode& leaf, Packet* packets, std::int32_t& packetCount) {
    ++tree_.leafCount;
    const std::int32_t firstPacket = packetCount;
    for (std::int32_t done = 0; done < leaf.count; done += kTreeWidth) {
      Packet& packet = packets[packetCount++];
      for (int lane = 0; lane < kTreeWidth; ++lane) {
        const bool used = done + lane < leaf.count;
        fillLane(packet, lane, used ? &placed_[static_cast<std::size_t>(leaf.first + done + lane)] : nullptr);
      }
    }
    return firstPacket;
  }

  std::int32_t emitLeaf(const BinaryNode& leaf) { return emitPackets(leaf, tree_.packets, tree_.packetCount); }
  std::int32_t emitSphereLeaf(const BinaryNode& leaf) {
    return emitPackets(leaf, tree_.spherePackets, tree_.spherePacketCount);
  }

  bool holdsPlainSpheres(const BinaryNode& leaf) const {
    for (std::int32_t i = leaf.first; i < leaf.first + leaf.count; ++i)
      if (!placed_[static_cast<std::size_t>(i)].plainSphere) return false;
    return true;
  }

  static void fillLane(PrimitivePacket& packet, int lane, const PlacedObject* placed) {
    if (placed == nullptr) {
      setNowhere(packet.boxes, lane);
      packet.object[lane] = nullptr;
      return;
    }
    setBox(packet.boxes, lane, placed->box.low, placed->box.high);
    packet.object[lane] = placed->object;
  }

  static void fillLane(SpherePacket& packet, int lane, const PlacedObject* placed) {
    if (placed == nullptr) {
      packet.centreX[lane] = packet.centreY[lane] = packet.centreZ[lane] = kNowhere;
      packet.radius[lane] = 0;
      packet.object[lane] = nullptr;
      packet.material[lane] = nullptr;
      return;
    }
    packet.radius[lane] = placed->radius;
    packet.centreX[lane] = placed->centre.x;
    packet.centreY[lane] = placed->centre.y;
    packet.centreZ[lane] = placed->centre.z;
    packet.object[lane] = placed->object;
    packet.material[lane] = placed->material;
  }
};

}  // namespace

// The tree over the objects, made without the pool, so that it may be made on another thread
// than the envelopes: the binary tree, then its nodes of eight and packets, which the finished
// tree keeps (what only the build reads is let go once they are made).
struct SearchTreeDraft {
  std::vector<SceneObject*> objects;
  std::unique_ptr<Item[]> items;  // written by the threads that fill them
  std::size_t itemCount = 0;
  // Written by the placing threads themselves: a first touch there costs them, not this one.
  std::unique_ptr<PlacedObject[]> placed;
  std::unique_ptr<NodeStore> nodes;  // the binary tree
  ArrayBlock wideNodes;
  ArrayBlock packets;
  ArrayBlock spherePackets;
  SearchTree shape;  // the counts and depth; its arrays are the blocks above
};

namespace {

void gatherDraft(SearchTreeDraft& draft) {
  std::size_t leaves = 0, packets = 0;
  const NodeStore& nodes = *draft.nodes;
  for (std::int32_t index = 0; index < nodes.taken(); ++index) {
    const BinaryNode& node = nodes[index];
    if (node.left >= 0 || unusedPlace(node)) continue;
    ++leaves;
    packets += (node.count + kTreeWidth - 1) / kTreeWidth;
  }
  // Every node holds at least two children, so there are fewer nodes than leaves.
  draft.wideNodes = ArrayBlock(std::max<std::size_t>(leaves, 1) * sizeof(TreeNode), alignof(TreeNode));
  // Room for every leaf in either kind; what is not written is never touched.
  draft.packets = ArrayBlock(std::max<std::size_t>(packets, 1) * sizeof(PrimitivePacket), alignof(PrimitivePacket));
  draft.spherePackets = ArrayBlock(std::max<std::size_t>(packets, 1) * sizeof(SpherePacket), alignof(SpherePacket));
  SearchTree& shape = draft.shape;
  shape.nodes = draft.wideNodes.as<TreeNode>();
  shape.packets = draft.packets.as<PrimitivePacket>();
  shape.spherePackets = draft.spherePackets.as<SpherePacket>();
  if (shape.nodes == nullptr || shape.packets == nullptr || shape.spherePackets == nullptr) return;
  shape.primitiveCount = static_cast<std::int32_t>(draft.itemCount);
  Gatherer gatherer(nodes, draft.placed.get(), shape);
  gatherer.gather(0, 1);
}

// Runs work(begin, end) over [0, count) in shares of at least 8,192 on up to threads threads,
// this one among them: for large scenes the reads of objects spread over the memory wait on
// it, not on the processor.
template <class Work>
void inShares(std::size_t count, int threads, const Work& work) {
  constexpr std::size_t kShare = 1 << 13;
  const std::size_t shares = std::min<std::size_t>(std::max(threads, 1), (count + kShare - 1) / kShare);
  if (shares <= 1) {
    work(std::size_t{0}, count);
    return;
  }
  std::vector<std::thread> workers;
  const std::size_t step = (count + shares - 1) / shares;
  for (std::size_t begin = step; begin < count; begin += step)
    workers.emplace_back(work, begin, std::min(begin + step, count));
  work(std::size_t{0}, std::min(step, count));
  for (std::thread& worker : workers) worker.join();
}

// The objects' boxes as the build weighs them, in the objects' order.
void fillItems(SearchTreeDraft& draft, int threads) {
  const std::size_t count = draft.objects.size();
  draft.items = std::make_unique_for_overwrite<Item[]>(count);
  draft.itemCount = count;
  inShares(count, threads, [&draft](std::size_t begin, std::size_t end) {
    for (std::size_t index = begin; index < end; ++index) {
      const SceneObject& object = *draft.objects[index];
      Item& item = draft.items[index];
      item.low[0] = static_cast<float>(object.boxMin.x);
      item.low[1] = static_cast<float>(object.boxMin.y);
      item.low[2] = static_cast<float>(object.boxMin.z);
      item.high[0] = static_cast<float>(object.boxMax.x);
      item.high[1] = static_cast<float>(object.boxMax.y);
      item.high[2] = static_cast<float>(object.boxMax.z);
      item.low[3] = item.high[3] = 0;
      item.index = static_cast<std::uint32_t>(index);
    }
  });
}

// The objects in the items' order with their exact boxes (and a plain sphere's copy).
void placeObjects(SearchTreeDraft& draft, int threads) {
  const std::size_t count = draft.itemCount;
  draft.placed = std::make_unique_for_overwrite<PlacedObject[]>(count);
  inShares(count, threads, [&draft](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const std::uint32_t index = draft.items[i].index;
      const SceneObject& object = *draft.objects[index];
      PlacedObject& placed = draft.placed[i];
      placed.box = Bounds{{object.boxMin.x, object.boxMin.y, object.boxMin.z},
                          {object.boxMax.x, object.boxMax.y, object.boxMax.z}};
      placed.object = draft.objects[index];
      placed.plainSphere = plainSphere(object, placed.centre, placed.radius);
      placed.material = object.material;
    }
  });
}

}  // namespace

std::shared_ptr<SearchTreeDraft> draftSearchTree(std::vector<SceneObject*> objects, int leafSize, int threads,
                                                 std::int32_t parallelRun) {
  leafSize = std::max(leafSize, 2);
  auto draft = std::make_shared<SearchTreeDraft>();
  draft->objects = std::move(objects);
  fillItems(*draft, threads);
  const std::int32_t count = static_cast<std::int32_t>(draft->itemCount);
  const int helpers = std::max(threads - 1, 0);
  draft->nodes = std::make_unique<NodeStore>(count, helpers + 1);
  if (!draft->nodes->made()) return draft;  // no room: the finish stops with the allocation message
  {
    Builder builder(draft->items.get(), *draft->nodes, leafSize, parallelRun);
    builder.build(0, count, 0, helpers);
  }
  placeObjects(*draft, threads);
  Builder::measure(*draft->nodes, draft->placed.get());
  gatherDraft(*draft);
  draft->nodes.reset();
  draft->placed.reset();
  draft->items.reset();
  draft->objects = std::vector<SceneObject*>();
  return draft;
}

std::shared_ptr<const SearchTree> finishSearchTree(std::shared_ptr<SearchTreeDraft> draft) {
  SearchTree& tree = draft->shape;
  const std::size_t nodeBytes = static_cast<std::size_t>(tree.nodeCount) * sizeof(TreeNode);
  const std::size_t packetBytes = static_cast<std::size_t>(tree.packetCount) * sizeof(PrimitivePacket) +
                                  static_cast<std::size_t>(tree.spherePacketCount) * sizeof(SpherePacket);
  if (tree.nodes == nullptr || !countBlockOutsidePool(sizeof(SearchTree) + nodeBytes))
    checkAllocation(nullptr, "≡ Groupe d'objets");
  if (tree.packets == nullptr || tree.spherePackets == nullptr || !countBlockOutsidePool(packetBytes))
    checkAllocation(nullptr, "≡ Groupe de données");
  tree.wideLanes = __builtin_cpu_supports("avx2") != 0;
  return std::shared_ptr<const SearchTree>(draft, &tree);
}

std::vector<SceneObject*> listedObjects(SceneObject* first, long count) {
  std::vector<SceneObject*> objects;
  objects.reserve(static_cast<std::size_t>(std::max(count, 0L)));
  for (SceneObject* object = first; object != nullptr && static_cast<long>(objects.size()) < count;
       object = object->next)
    objects.push_back(object);
  return objects;
}

std::shared_ptr<const SearchTree> buildSearchTree(SceneObject* first, long count, int leafSize) {
  return finishSearchTree(draftSearchTree(listedObjects(first, count), leafSize, 1));
}

}  // namespace renderer
