#include "renderer/engine/envelopes.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "renderer/runtime/console.h"
#include "renderer/runtime/pool.h"
#include "renderer/engine/search_tree.h"
#include "renderer/scene/primitive.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

// The search opens envelopes itself; these slots are never called.
int envelopeIntersect(SceneObject*, const Ray&, HitRecord&) { internalError(); }
void envelopeNormal(SceneObject*, HitRecord&, const Vec3&, Vec3&) { internalError(); }
constexpr PrimitiveRoutines kEnvelopeRoutines = {envelopeIntersect, envelopeNormal};

double twiceCentre(const SceneObject* item, int axis) {
  return component(item->boxMin, axis) + component(item->boxMax, axis);
}

// Twice the centres of a run, gathered axis by axis, and the split they give.
struct CentreSpread {
  double least[3] = {kInfinity, kInfinity, kInfinity};
  double greatest[3] = {-kInfinity, -kInfinity, -kInfinity};
  double sum[3] = {0, 0, 0};

  void add(int axis, double s) {
    least[axis] = std::min(least[axis], s);
    greatest[axis] = std::max(greatest[axis], s);
    sum[axis] += s;
  }

  // The widest axis and the mean of the count centres on it.
  SplitChoice choice(long count) const {
    SplitChoice chosen;
    double widest = -kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
      // Only a strictly wider spread replaces the axis, so ties keep the earlier one.
      if (greatest[axis] - least[axis] > widest) {
        widest = greatest[axis] - least[axis];
        chosen.axis = axis;
      }
    }
    chosen.value = sum[chosen.axis] / static_cast<double>(count);
    return chosen;
  }
};

// A list built by pushing at its head: the first item pushed is its last.
struct SplitList {
  SceneObject* head = nullptr;
  SceneObject* last = nullptr;
  long size = 0;
};

void pushFront(SplitList& list, SceneObject* item) {
  item->next = list.head;
  list.head = item;
  if (list.size++ == 0) list.last = item;
}

void moveHeads(SplitList& from, SplitList& to, long count) {
  for (long moved = 0; moved < count; ++moved) {
    SceneObject* item = from.head;
    from.head = item->next;
    --from.size;
    pushFront(to, item);
  }
}

void splitRun(EnvelopeBuild& build, SceneObject** link, long count) {
  const SplitChoice split = chooseSplit(*link, count);
  SplitList below, above;  // A and B
  SceneObject* item = *link;
  for (long index = 0; index < count; ++index) {
    SceneObject* following = item->next;
    if (split.value <= twiceCentre(item, split.axis))
      pushFront(above, item);
    else
      pushFront(below, item);
    item = following;
  }
  SceneObject* rest = item;
  if (below.size == 0)
    moveHeads(above, below, count / 2);
  else if (above.size == 0)
    moveHeads(below, above, count / 2);

  *link = above.head;
  above.last->next = below.head;
  below.last->next = rest;
  groupObjects(build, &above.last->next, below.size);
  groupObjects(build, link, above.size);
}

// Wraps the count items from *link in an envelope that takes their place in the list.
SceneObject* wrapInEnvelope(SceneObject** link, long count) {
  SceneObject* envelope = allocateRecord<SceneObject>("≡ Groupe d'objets");
  GroupRecord* group = allocateRecord<GroupRecord>("≡ Groupe de données");
  envelope->type = kEnvelope;
  envelope->routines = &kEnvelopeRoutines;
  envelope->material = nullptr;
  envelope->parameters = group;
  group->count = static_cast<int>(count);
  group->first = *link;

  double lowest[3] = {kInfinity, kInfinity, kInfinity};
  double highest[3] = {-kInfinity, -kInfinity, -kInfinity};
  SceneObject* last = *link;
  for (long index = 0;; ++index) {
    const SceneObject& child = *last;
    for (int axis = 0; axis < 3; ++axis) {
      lowest[axis] = std::min(lowest[axis], component(child.boxMin, axis));
      highest[axis] = std::max(highest[axis], component(child.boxMax, axis));
    }
    if (index == count - 1) break;
    last = last->next;
  }
  envelope->boxMin = Vec3{lowest[0], lowest[1], lowest[2]};
  envelope->boxMax = Vec3{highest[0], highest[1], highest[2]};
  envelope->next = last->next;
  last->next = nullptr;
  *link = envelope;
  return envelope;
}

void makeEnvelope(EnvelopeBuild& build, SceneObject** link, long count) {
  wrapInEnvelope(link, count);
  build.topLevelCount -= count - 1;
  ++build.scene->objectCount;
  allocationProgress();
}

int maximumPerEnvelope(const Scene& scene) {
  return std::max(kMinimumObjectsPerEnvelope, static_cast<int>(scene.environment.objectsPerEnvelope));
}

long listLength(const SceneObject* head) {
  long count = 0;
  for (; head != nullptr; head = head->next) ++count;
  return count;
}

}  // namespace

SplitChoice chooseSplit(SceneObject* first, long count) {
  CentreSpread spread;
  SceneObject* item = first;
  for (long index = 0; index < count; ++index) {
    if (item == nullptr) {
      consolePrint("\nS T O P !\nProblème pour construire les enveloppes.");
      fatalStop(1);
    }
    for (int axis = 0; axis < 3; ++axis) spread.add(axis, twiceCentre(item, axis));
    item = item->next;
  }
  return spread.choice(count);
}

int groupObjects(EnvelopeBuild& build, SceneObject** link, long count) {
  if (count <= 0) return 0;
  if (count > build.maximumPerEnvelope) {
    splitRun(build, link, count);
    return 1;
  }
  if (count >= 2) makeEnvelope(build, link, count);
  return 0;
}

namespace {

// The top-level items of a pass, in list order, with twice their box centres.
struct RunItem {
  double centre[3];
  SceneObject* object;  // null once taken into an envelope of this pass
};

RunItem runItemOf(SceneObject* object) {
  return RunItem{{twiceCentre(object, 0), twiceCentre(object, 1), twiceCentre(object, 2)}, object};
}

// groupObjects over an array instead of the list: the same splits, the same orders within each
// run and the same envelopes, made in the same order, without walking the list again for each
// one. Large scenes group in a fraction of the time.
class RunGrouping {
 public:
  RunGrouping(Scene& scene, int maximum) : scene_(scene), maximum_(maximum) {}

  std::vector<RunItem> items;

  int group(std::size_t begin, std::size_t count) {
    if (count == 0) return 0;
    if (count > static_cast<std::size_t>(maximum_)) {
      split(begin, count);
      return 1;
    }
    if (count >= 2) wrap(begin, count);
    return 0;
  }

  // Drops the items that went into envelopes.
  void closePass() {
    items.erase(std::remove_if(items.begin(), items.end(), [](const RunItem& item) { return item.object == nullptr; }),
                items.end());
  }

 private:
  Scene& scene_;
  int maximum_;
  std::vector<RunItem> above_, below_;  // B and A, in walking order

  SplitChoice choose(std::size_t begin, std::size_t count) const {
    CentreSpread spread;
    for (std::size_t index = begin; index < begin + count; ++index)
      for (int axis = 0; axis < 3; ++axis) spread.add(axis, items[index].centre[axis]);
    return spread.choice(static_cast<long>(count));
  }

  // The lists of splitRun are built by pushing at their heads: each holds its items in reverse
  // walking order, and the items moved to an empty list come from the head of the other.
  void split(std::size_t begin, std::size_t count) {
    const SplitChoice choice = choose(begin, count);
    above_.clear();
    below_.clear();
    for (std::size_t index = begin; index < begin + count; ++index) {
      RunItem& item = items[index];
      (choice.value <= item.centre[choice.axis] ? above_ : below_).push_back(item);
    }
    const std::size_t moved = count / 2;
    std::size_t place = begin;
    auto reversed = [&](const std::vector<RunItem>& list, std::size_t size) {
      for (std::size_t index = size; index-- > 0;) items[place++] = list[index];
    };
    auto inOrder = [&](const std::vector<RunItem>& list, std::size_t from) {
      for (std::size_t index = from; index < list.size(); ++index) items[place++] = list[index];
    };
    std::size_t aboveSize;
    if (below_.empty()) {
      aboveSize = above_.size() - moved;
      reversed(above_, aboveSize);
      inOrder(above_, aboveSize);
    } else if (above_.empty()) {
      aboveSize = moved;
      inOrder(below_, below_.size() - moved);
      reversed(below_, below_.size() - moved);
    } else {
      aboveSize = above_.size();
      reversed(above_, above_.size());
      reversed(below_, below_.size());
    }
    group(begin + aboveSize, count - aboveSize);
    group(begin, aboveSize);
  }

  void wrap(std::size_t begin, std::size_t count) {
    SceneObject* envelope = allocateRecord<SceneObject>("≡ Groupe d'objets");
    GroupRecord* group = allocateRecord<GroupRecord>("≡ Groupe de données");
    envelope->type = kEnvelope;
    envelope->routines = &kEnvelopeRoutines;
    envelope->material = nullptr;
    envelope->parameters = group;
    group->count = static_cast<int>(count);
    group->first = items[begin].object;
    double lowest[3] = {kInfinity, kInfinity, kInfinity};
    double highest[3] = {-kInfinity, -kInfinity, -kInfinity};
    for (std::size_t index = begin; index < begin + count; ++index) {
      SceneObject& child = *items[index].object;
      for (int axis = 0; axis < 3; ++axis) {
        lowest[axis] = std::min(lowest[axis], component(child.boxMin, axis));
        highest[axis] = std::max(highest[axis], component(child.boxMax, axis));
      }
      child.next = index + 1 < begin + count ? items[index + 1].object : nullptr;
      items[index].object = nullptr;
    }
    envelope->boxMin = Vec3{lowest[0], lowest[1], lowest[2]};
    envelope->boxMax = Vec3{highest[0], highest[1], highest[2]};
    items[begin] = runItemOf(envelope);
    ++scene_.objectCount;
    allocationProgress();
  }
};

}  // namespace

void buildBestFirstEnvelopes(Scene& scene) {
  scene.searchTree = nullptr;
  RunGrouping grouping(scene, maximumPerEnvelope(scene));
  for (SceneObject* object = scene.objects; object != nullptr; object = object->next)
    grouping.items.push_back(runItemOf(object));
  int anotherPass = 1;
  while (anotherPass != 0) {
    anotherPass = grouping.group(0, grouping.items.size());
    grouping.closePass();
  }
  // One item is left: the root (or the lone object), or none in an empty scene.
  scene.objects = grouping.items.empty() ? nullptr : grouping.items.front().object;
  if (scene.objects != nullptr) scene.objects->next = nullptr;
}

void buildEnvelopeTree(Scene& scene, int threads) {
  const long count = listLength(scene.objects);
  if (count < 2) {
    buildBestFirstEnvelopes(scene);
    return;
  }
  std::vector<SceneObject*> objects = listedObjects(scene.objects, count);
  const int leafSize = maximumPerEnvelope(scene);
  std::shared_ptr<SearchTreeDraft> draft;
  if (threads > 1) {
    // The draft reads the objects' boxes while the grouping relinks their next links.
    std::thread drafting([&] { draft = draftSearchTree(std::move(objects), leafSize, threads - 1); });
    buildBestFirstEnvelopes(scene);
    drafting.join();
  } else {
    draft = draftSearchTree(std::move(objects), leafSize, 1);
    buildBestFirstEnvelopes(scene);
  }
  scene.searchTree = finishSearchTree(std::move(draft));
}

}  // namespace renderer
