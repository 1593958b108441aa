#include "renderer/engine/envelopes.h"

#include <algorithm>

#include "renderer/runtime/console.h"
#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive.h"
#include "renderer/runtime/fatal_stop.h"

namespace {

// The search opens envelopes itself; these slots are never called.
int envelopeIntersect(SceneObject*, const Ray&, HitRecord&) { internalError(); }
void envelopeNormal(SceneObject*, HitRecord&, const Vec3&, Vec3&) { internalError(); }
constexpr PrimitiveRoutines kEnvelopeRoutines = {envelopeIntersect, envelopeNormal};

double twiceCentre(const SceneObject* item, int axis) {
  return component(item->boxMin, axis) + component(item->boxMax, axis);
}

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

void makeEnvelope(EnvelopeBuild& build, SceneObject** link, long count) {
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

  build.topLevelCount -= count - 1;
  ++build.scene->objectCount;
  allocationProgress();
}

long listLength(const SceneObject* head) {
  long count = 0;
  for (; head != nullptr; head = head->next) ++count;
  return count;
}

}  // namespace

SplitChoice chooseSplit(SceneObject* first, long count) {
  double least[3] = {kInfinity, kInfinity, kInfinity};
  double greatest[3] = {-kInfinity, -kInfinity, -kInfinity};
  double sum[3] = {0, 0, 0};
  SceneObject* item = first;
  for (long index = 0; index < count; ++index) {
    if (item == nullptr) {
      consolePrint("\nS T O P !\nProblème pour construire les enveloppes.");
      fatalStop(1);
    }
    for (int axis = 0; axis < 3; ++axis) {
      const double s = twiceCentre(item, axis);
      least[axis] = std::min(least[axis], s);
      greatest[axis] = std::max(greatest[axis], s);
      sum[axis] += s;
    }
    item = item->next;
  }
  SplitChoice choice;
  double widest = -kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    // Only a strictly wider spread replaces the axis, so ties keep the earlier one.
    if (greatest[axis] - least[axis] > widest) {
      widest = greatest[axis] - least[axis];
      choice.axis = axis;
    }
  }
  choice.value = sum[choice.axis] / static_cast<double>(count);
  return choice;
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

void buildEnvelopeTree(Scene& scene) {
  EnvelopeBuild build;
  build.scene = &scene;
  build.maximumPerEnvelope = std::max(kMinimumObjectsPerEnvelope, static_cast<int>(scene.environment.objectsPerEnvelope));
  // The list itself is counted: a counter out of step with it would lose objects or stop.
  build.topLevelCount = listLength(scene.objects);
  int anotherPass = 1;
  while (anotherPass != 0) anotherPass = groupObjects(build, &scene.objects, build.topLevelCount);
}
