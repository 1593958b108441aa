#include "renderer/engine/search_tree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "renderer/runtime/pool.h"

namespace {

// A box no ray meets: far out on every axis, so every slab test rejects it.
constexpr double kNowhere = 1e300;
constexpr int kBinCount = 16;

struct Bounds {
  double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
  double high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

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

struct Item {
  Bounds box;
  double centre[3];  // low + high: twice the box centre
  SceneObject* object;
  std::uint32_t rank;
};

// The binary tree first; it is then gathered into nodes of four.
struct BinaryNode {
  Bounds box;
  std::int32_t left = -1, right = -1;  // -1: a leaf
  std::int32_t first = 0, count = 0;   // a leaf's items
};

class Builder {
 public:
  Builder(std::vector<Item>& items, int leafSize) : items_(items), leafSize_(leafSize) {}

  std::vector<BinaryNode> nodes;

  std::int32_t build(std::int32_t first, std::int32_t count, int depth) {
    const std::int32_t index = static_cast<std::int32_t>(nodes.size());
    nodes.emplace_back();
    Bounds box, centres;
    for (std::int32_t i = first; i < first + count; ++i) {
      box.grow(items_[i].box);
      centres.grow(items_[i].centre);
    }
    nodes[index].box = box;
    if (count <= leafSize_) {
      nodes[index].first = first;
      nodes[index].count = count;
      return index;
    }
    const std::int32_t middle = split(first, count, centres, depth);
    const std::int32_t left = build(first, middle - first, depth + 1);
    const std::int32_t right = build(middle, first + count - middle, depth + 1);
    nodes[index].left = left;
    nodes[index].right = right;
    return index;
  }

 private:
  std::vector<Item>& items_;
  int leafSize_;

  // Where the run is cut: the cheapest of the binned cuts on the three axes by surface area,
  // or half by count when no cut separates the centres or the tree grows too deep.
  std::int32_t split(std::int32_t first, std::int32_t count, const Bounds& centres, int depth) {
    Item* begin = items_.data() + first;
    Item* end = begin + count;
    int bestAxis = -1;
    int bestCut = 0;
    double bestCost = HUGE_VAL;
    if (depth < kTreeDepthLimit / 2) {
      for (int axis = 0; axis < 3; ++axis) {
        const double low = centres.low[axis], extent = centres.high[axis] - centres.low[axis];
        if (!(extent > 0) || !std::isfinite(extent)) continue;
        const double scale = kBinCount / extent;
        Bounds binBox[kBinCount];
        std::int32_t binCount[kBinCount] = {};
        for (Item* item = begin; item != end; ++item) {
          const int bin = binOf(item->centre[axis], low, scale);
          binBox[bin].grow(item->box);
          ++binCount[bin];
        }
        // Areas of everything right of each cut, then sweep from the left.
        double rightArea[kBinCount];
        std::int32_t rightCount[kBinCount];
        Bounds running;
        std::int32_t runningCount = 0;
        for (int bin = kBinCount - 1; bin > 0; --bin) {
          running.grow(binBox[bin]);
          runningCount += binCount[bin];
          rightArea[bin] = running.area();
          rightCount[bin] = runningCount;
        }
        running = Bounds{};
        runningCount = 0;
        for (int cut = 1; cut < kBinCount; ++cut) {
          running.grow(binBox[cut - 1]);
          runningCount += binCount[cut - 1];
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
    const double scale = kBinCount / (centres.high[bestAxis] - low);
    Item* middle = std::partition(
        begin, end, [&](const Item& item) { return binOf(item.centre[bestAxis], low, scale) < bestCut; });
    return first + static_cast<std::int32_t>(middle - begin);
  }

  static int binOf(double centre, double low, double scale) {
    const double place = (centre - low) * scale;
    if (!(place > 0)) return 0;
    return place >= kBinCount - 1 ? kBinCount - 1 : static_cast<int>(place);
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
    Item* begin = items_.data() + first;
    const std::int32_t half = count / 2;
    std::nth_element(begin, begin + half, begin + count, [axis](const Item& a, const Item& b) {
      return a.centre[axis] < b.centre[axis] || (a.centre[axis] == b.centre[axis] && a.rank < b.rank);
    });
    return first + half;
  }
};

void setBox(BoxQuad& boxes, int lane, const double low[3], const double high[3]) {
  boxes.lowX[lane] = low[0];
  boxes.highX[lane] = high[0];
  boxes.lowY[lane] = low[1];
  boxes.highY[lane] = high[1];
  boxes.lowZ[lane] = low[2];
  boxes.highZ[lane] = high[2];
}

void setNowhere(BoxQuad& boxes, int lane) {
  const double nowhere[3] = {kNowhere, kNowhere, kNowhere};
  setBox(boxes, lane, nowhere, nowhere);
}

// Gathers the binary tree into nodes of four: each node takes the two children of its binary
// node and opens the largest inner child until it has four.
class Gatherer {
 public:
  Gatherer(const std::vector<BinaryNode>& binary, const std::vector<Item>& items, SearchTree& tree)
      : binary_(binary), items_(items), tree_(tree) {}

  std::int32_t gather(std::int32_t binaryIndex, int depth) {
    tree_.depth = std::max(tree_.depth, depth);
    const std::int32_t index = tree_.nodeCount++;
    std::int32_t children[kTreeWidth] = {binary_[binaryIndex].left, binary_[binaryIndex].right};
    int count = 2;
    // A run small enough for one leaf still sits under a root node.
    if (binary_[binaryIndex].left < 0) {
      children[0] = binaryIndex;
      count = 1;
    }
    while (count < kTreeWidth) {
      int largest = -1;
      double largestArea = -1;
      for (int i = 0; i < count; ++i) {
        const BinaryNode& child = binary_[children[i]];
        if (child.left >= 0 && child.box.area() > largestArea) {
          largestArea = child.box.area();
          largest = i;
        }
      }
      if (largest < 0) break;
      const BinaryNode& opened = binary_[children[largest]];
      children[largest] = opened.left;
      children[count++] = opened.right;
    }
    for (int lane = 0; lane < kTreeWidth; ++lane) {
      if (lane >= count) {
        setNowhere(tree_.nodes[index].boxes, lane);
        tree_.nodes[index].child[lane] = -1;
        tree_.nodes[index].count[lane] = 0;
        continue;
      }
      const BinaryNode& child = binary_[children[lane]];
      setBox(tree_.nodes[index].boxes, lane, child.box.low, child.box.high);
      if (child.left < 0) {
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
  const std::vector<BinaryNode>& binary_;
  const std::vector<Item>& items_;
  SearchTree& tree_;

  std::int32_t emitLeaf(const BinaryNode& leaf) {
    ++tree_.leafCount;
    const std::int32_t firstPacket = tree_.packetCount;
    for (std::int32_t done = 0; done < leaf.count; done += kTreeWidth) {
      PrimitivePacket& packet = tree_.packets[tree_.packetCount++];
      for (int lane = 0; lane < kTreeWidth; ++lane) {
        if (done + lane < leaf.count) {
          const Item& item = items_[leaf.first + done + lane];
          setBox(packet.boxes, lane, item.box.low, item.box.high);
          packet.object[lane] = item.object;
          packet.rank[lane] = item.rank;
        } else {
          setNowhere(packet.boxes, lane);
          packet.object[lane] = nullptr;
          packet.rank[lane] = 0;
        }
      }
    }
    return firstPacket;
  }
};

template <class T>
T* poolArray(std::size_t count, const char* label) {
  return static_cast<T*>(checkAllocation(poolAllocate(count * sizeof(T)), label));
}

}  // namespace

SearchTree* buildSearchTree(SceneObject* first, long count, int leafSize) {
  leafSize = std::max(leafSize, 2);
  std::vector<Item> items;
  items.reserve(static_cast<std::size_t>(count));
  SceneObject* object = first;
  for (long index = 0; index < count && object != nullptr; ++index, object = object->next) {
    Item item;
    item.box.low[0] = object->boxMin.x;
    item.box.low[1] = object->boxMin.y;
    item.box.low[2] = object->boxMin.z;
    item.box.high[0] = object->boxMax.x;
    item.box.high[1] = object->boxMax.y;
    item.box.high[2] = object->boxMax.z;
    for (int axis = 0; axis < 3; ++axis) item.centre[axis] = item.box.low[axis] + item.box.high[axis];
    item.object = object;
    item.rank = static_cast<std::uint32_t>(index);
    items.push_back(item);
  }

  Builder builder(items, leafSize);
  builder.nodes.reserve(items.size() / 2 + 1);
  builder.build(0, static_cast<std::int32_t>(items.size()), 0);

  std::size_t leaves = 0, packets = 0;
  for (const BinaryNode& node : builder.nodes) {
    if (node.left >= 0) continue;
    ++leaves;
    packets += (node.count + kTreeWidth - 1) / kTreeWidth;
  }
  auto* tree = allocateRecord<SearchTree>("≡ Groupe d'objets");
  // Every node of four holds at least two children, so there are fewer nodes than leaves.
  tree->nodes = poolArray<TreeNode>(std::max<std::size_t>(leaves, 1), "≡ Groupe d'objets");
  tree->packets = poolArray<PrimitivePacket>(packets, "≡ Groupe de données");
  tree->primitiveCount = static_cast<std::int32_t>(items.size());
  Gatherer gatherer(builder.nodes, items, *tree);
  gatherer.gather(0, 1);
  return tree;
}
