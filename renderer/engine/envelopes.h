#pragma once
// The envelope build: the object list becomes a hierarchy of boxes, in place, without arrays.
#include "renderer/scene/scene.h"

namespace renderer {

constexpr int kMinimumObjectsPerEnvelope = 2;

// Groups the scene's objects into the hierarchy of envelopes, in place, and builds the search
// tree over them (scene.searchTree, for two objects or more) with leaves of at most the same
// maximum. Afterwards scene.objects is the root: one envelope, the single object of a
// one-object scene, or null for an empty scene. The maximum per envelope is the
// environment's (at least 2). With threads above 1 the two are built side by side.
void buildEnvelopeTree(Scene& scene, int threads = 1);

// What one build keeps between passes.
struct EnvelopeBuild {
  Scene* scene = nullptr;
  int maximumPerEnvelope = 4;
  long topLevelCount = 0;   // items at the top level: objects and envelopes of earlier passes
};

struct SplitChoice {
  int axis = 0;
  double value = 0;         // compared with twice the box centre on that axis
};

// Groups the count items that *link points at: splits runs above the maximum in two, wraps
// runs of 2 .. maximum in an envelope. Returns 1 when a split was made (another pass is due).
int groupObjects(EnvelopeBuild& build, SceneObject** link, long count);

// The axis of largest spread of the box centres of the count items from first, and their mean.
// A list shorter than count is the fatal stop.
SplitChoice chooseSplit(SceneObject* first, long count);

// The envelopes alone, as groupObjects makes them pass after pass (over an array, for speed);
// the scene gets no search tree, so its queries go best-first.
void buildBestFirstEnvelopes(Scene& scene);

}  // namespace renderer
