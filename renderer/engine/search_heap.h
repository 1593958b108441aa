#pragma once
// The best-first queue of the nearest-hit search: boxes keyed by their entry distance.
#include "renderer/engine/engine_state.h"

namespace renderer {

void clearHeap(SearchHeap& heap);
// Adds an entry; a full heap (999 entries) is the fatal stop.
void pushHeap(SearchHeap& heap, double key, SceneObject* node);
// Takes the entry with the smallest key; an empty heap is the fatal stop.
SearchEntry popHeap(SearchHeap& heap);

}  // namespace renderer
