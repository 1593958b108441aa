#pragma once
// The record allocator: chunks of 32750 bytes, never freed, with a running total.
#include <cstddef>
#include <new>

namespace renderer {

void* poolAllocate(std::size_t size);                  // null on failure
void* checkAllocation(void* block, const char* label); // stops with the label when null
unsigned long poolTotal();                             // bytes handed out so far
// Counts a block the pool did not hand out (a structure made on another thread, owned by the
// scene) in the total and against the limit; false, and nothing counted, past the limit.
bool countBlockOutsidePool(std::size_t size);
void resetPool();                                      // tests: forget the chunks and totals

// The most bytes the pool takes from the system; past it poolAllocate fails, so a script that
// asks for endless shapes ends with the allocation message. Three quarters of the machine's
// memory unless set.
void setPoolLimit(unsigned long long bytes);

// Called once after each created object: progress every 16 calls, and a pending key aborts.
void allocationProgress();

// A pool record of type T, constructed with its defaults, under the allocation label.
template <class T>
T* allocateRecord(const char* label) {
  void* block = checkAllocation(poolAllocate(sizeof(T)), label);
  return new (block) T();
}

}  // namespace renderer
