/*
 * Keeps a binary min-heap in an array counted from 1, so the parent of place p is p / 2 and its
 * children are 2p and 2p + 1. Both operations shift entries along one path and write the
 * travelling entry once, at the end.
 */
#include "renderer/engine/search_heap.h"

#include "renderer/runtime/console.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

void clearHeap(SearchHeap& heap) { heap.count = 0; }

void pushHeap(SearchHeap& heap, double key, SceneObject* node) {
  if (heap.count >= kSearchHeapCapacity) {
    consolePrint("\nS T O P !\nEmplacements pour file d'attente épuisés...");
    fatalStop(1);
  }
  SearchEntry* entries = heap.entries;
  int position = ++heap.count;
  // Strictly less: an entry stops below a parent of equal key.
  while (position > 1 && key < entries[position / 2].key) {
    entries[position] = entries[position / 2];
    position /= 2;
  }
  entries[position] = SearchEntry{key, node};
}

SearchEntry popHeap(SearchHeap& heap) {
  if (heap.count <= 0) {
    consolePrint("\nS T O P !\nFile d'attente définitivement vide.");
    fatalStop(1);
  }
  SearchEntry* entries = heap.entries;
  const SearchEntry top = entries[1];
  const SearchEntry moving = entries[heap.count--];
  const int count = heap.count;
  int position = 1;
  while (2 * position <= count) {
    int child = 2 * position;
    // The right child wins ties; the left one is taken alone when it is the last entry.
    if (child < count && !(entries[child].key < entries[child + 1].key)) ++child;
    if (moving.key <= entries[child].key) break;
    entries[position] = entries[child];
    position = child;
  }
  // When the last entry was taken, moving is top itself and must not be put back.
  if (count > 0) entries[position] = moving;
  return top;
}

}  // namespace renderer
