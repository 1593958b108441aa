/*
 * Checks where the pool places blocks, what it counts, how it respects its limit and how a run
 * ends when an allocation fails or a key is pending. The tests compare addresses to tell whether a
 * request was cut from the current chunk, opened a fresh one or went to the heap. They all share
 * one pool state, which the fixture empties after each test; a chosen limit survives that, so a
 * test that sets one puts the default back itself.
 */
#include "renderer/runtime/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include <string>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"
#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"
#include "renderer/runtime/fresh_run_testing.h"

namespace renderer {

namespace {

class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::startFreshRun();
  }
  void TearDown() override { resetPool(); }
  static char* bytes(void* block) { return static_cast<char*>(block); }
};

TEST_F(Pool, ExactChunkSizeTakesAFreshChunkAndOneMoreGoesToTheHeap) {
  char* first = bytes(poolAllocate(16));
  // The first 16 bytes leave 32734 in the chunk, too few for 32750, so a fresh chunk replaces it
  // and the old tail is given up.
  char* whole = bytes(poolAllocate(32750));
  char* next = bytes(poolAllocate(16));
  EXPECT_NE(whole, first + 16);
  EXPECT_NE(next, first + 16);  // the fresh chunk was used up whole

  resetPool();
  first = bytes(poolAllocate(16));
  char* large = bytes(poolAllocate(32751));
  next = bytes(poolAllocate(16));
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(next, first + 16);  // the heap block left the chunk alone
  EXPECT_EQ(poolTotal(), 16u + 32751u + 16u);
}

TEST_F(Pool, TwoLargeRequestsUseTwoChunksAndTheRestServesLater) {
  char* first = bytes(poolAllocate(20000));
  char* second = bytes(poolAllocate(20000));
  EXPECT_NE(second, first + 20000);
  // The second chunk has exactly 12750 bytes left and serves this to the last byte; the equal tail
  // of the first chunk is out of reach.
  char* rest = bytes(poolAllocate(12750));
  EXPECT_EQ(rest, second + 20000);
  EXPECT_EQ(poolTotal(), 52750u);
}

TEST_F(Pool, WholeChunksFromSeveralSlabsNeverOverlap) {
  // Fifteen hundred chunks span twelve slabs of large pages: past the second, slabs are made
  // ahead on another thread, and taken from it when one is ready.
  std::vector<char*> chunks;
  for (int index = 0; index < 1500; ++index) {
    char* chunk = bytes(poolAllocate(32750));
    ASSERT_NE(chunk, nullptr);
    std::memset(chunk, index & 0xff, 32750);
    chunks.push_back(chunk);
  }
  for (std::size_t index = 0; index < chunks.size(); ++index)
    EXPECT_EQ(chunks[index][32749], static_cast<char>(index & 0xff)) << index;
  // Slabs may lie at addresses in any order, so neighbours can be compared only after sorting.
  std::sort(chunks.begin(), chunks.end());
  for (std::size_t index = 1; index < chunks.size(); ++index) EXPECT_GE(chunks[index] - chunks[index - 1], 32750);
  EXPECT_EQ(poolTotal(), 1500u * 32750u);
}

TEST_F(Pool, EveryBlockIsAlignedForAnyRecordWhileTotalsCountTheRequests) {
  const std::size_t sizes[] = {1, 3, 8, 17, 24, 100};
  std::size_t total = 0;
  for (std::size_t size : sizes) {
    void* block = poolAllocate(size);
    total += size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
  }
  // Padding for alignment is not counted: the total is 153, the plain sum of the sizes.
  EXPECT_EQ(poolTotal(), total);
}

TEST_F(Pool, RecordsComeWithTheirDefaults) {
  struct Record {
    double value = 2.5;
    int count = 7;
  };
  Record* record = allocateRecord<Record>("≡ Structure de Bloc");
  EXPECT_EQ(record->value, 2.5);
  EXPECT_EQ(record->count, 7);
}

TEST_F(Pool, FailedAllocationNamesTheLabelAndStops) {
  int block = 0;
  EXPECT_EQ(checkAllocation(&block, "≡ Structure Image"), &block);
  EXPECT_EQ(testsupport::runUntilEnd([] { checkAllocation(nullptr, "≡ Structure de Matière"); }), 1);
  EXPECT_NE(platform::consoleTranscript().find("\nS T O P !\nErreur d'allocation mémoire :\n≡ Structure de Matière."),
            std::string::npos);
}

TEST_F(Pool, ProgressEverySixteenthObject) {
  for (int call = 0; call < 33; ++call) {
    poolAllocate(10);
    allocationProgress();
  }
  const std::string transcript = platform::consoleTranscript();
  // Calls 1, 17 and 33 print, each after its own 10-byte block was counted.
  EXPECT_EQ(transcript, "\rAllocation mémoire : 10\rAllocation mémoire : 170\rAllocation mémoire : 330");
}

TEST_F(Pool, PendingKeyAbortsTheCreationOfObjects) {
  testsupport::TemporaryDirectory directory;
  ASSERT_TRUE(testsupport::writeOwnFile("preproc", "text"));
  platform::scriptKey('a', 2);
  int created = 0;
  const int status = testsupport::runUntilEnd([&] {
    for (;;) {
      allocationProgress();
      ++created;
    }
  });
  EXPECT_EQ(status, 2);
  // The first call returns and is counted; the second finds the key and ends the run before the
  // increment.
  EXPECT_EQ(created, 1);
  EXPECT_EQ(platform::speakerLog(), "350 200 0");
  EXPECT_FALSE(directory.exists("preproc"));
}

}  // namespace

TEST_F(Pool, SlabsMadeAheadStayUnderTheLimit) {
  // Five slabs of 4 MiB fit exactly; slabs made ahead count only once taken.
  setPoolLimit(20u << 20);
  int served = 0;
  while (poolAllocate(32750) != nullptr) ++served;
  // With 16-byte alignment a chunk takes 32752 bytes, so a slab less its header holds 128 and
  // leaves 2032 unused.
  EXPECT_EQ(served, 5 * 128);
  EXPECT_EQ(poolTotal(), 5u * 128u * 32750u);
  // resetPool keeps the limit, so without this the later tests would run under 20 MiB.
  setPoolLimit(0);
}

TEST_F(Pool, StopsShortOfTheLimitInsteadOfGrowingWithoutEnd) {
  setPoolLimit(200000);
  int served = 0;
  while (poolAllocate(1000) != nullptr) ++served;
  // Chunks of 32750 bytes: six fit under the limit, the seventh does not.
  EXPECT_GE(served, 5 * 32);
  // With 16-byte alignment each block takes 1008 bytes, so six chunks serve 32 each, 192 in all;
  // three single heap blocks then fit in the remainder, making 195.
  EXPECT_LT(served, 200);
  EXPECT_EQ(poolAllocate(40000), nullptr);
  resetPool();
  EXPECT_NE(poolAllocate(1000), nullptr);  // a fresh pool starts from nothing under the same limit
  setPoolLimit(0);
}

}  // namespace renderer
