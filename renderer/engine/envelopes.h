#pragma once
// The envelope build: the object list becomes a hierarchy of boxes, in place, without arrays.
#include "renderer/scene/scene.h"

constexpr int kMinimumObjectsPerEnvelope = 2;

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

// The envelopes of the best-first search: the object list grouped in place by groupObjects,
// pass after pass; the scene gets no search tree. buildEnvelopeTree (trace.h) builds the
// search tree instead and wraps the whole list in the root envelope.
void buildBestFirstEnvelopes(Scene& scene);
