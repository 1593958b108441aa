/*
 * Checks the order, counting and lookup of the colour lists, and how the node pool behaves when
 * memory is plentiful, short or gone. Shortage is simulated by installing TestAllocator in the
 * pool and choosing the largest request it grants. The cases that may end the run go through
 * runUntilEnd, which hands back a status to compare.
 */
#include "renderer/imagefiles/colour_histogram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/textscreen.h"
#include "renderer/runtime/exit_status.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

std::vector<int> bluesOf(const ColourHistogram& histogram, int red, int green) {
  std::vector<int> blues;
  for (const HistogramNode* node = histogram.heads[red][green]; node; node = node->next)
    blues.push_back(node->blue);
  return blues;
}

long nodeCount(const ColourHistogram& histogram) {
  long count = 0;
  for (const auto& row : histogram.heads)
    for (const HistogramNode* head : row)
      for (const HistogramNode* node = head; node; node = node->next) ++count;
  return count;
}

// An allocator that counts its calls and refuses requests above a size.
struct TestAllocator {
  static inline long calls = 0;
  // Compared with the whole request, block header included. SetUp resets only the call count, so a
  // test that installs this allocator sets the limit itself.
  static inline std::size_t largestGranted = 0;
  static void* allocate(std::size_t size) {
    ++calls;
    return size > largestGranted ? nullptr : std::calloc(1, size);
  }
};

class HistogramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::useScriptedPlatform();
    platform::useScriptedScreen();
    platform::clearConsoleTranscript();
    histogram = std::make_unique<ColourHistogram>();
    TestAllocator::calls = 0;
  }
  // ColourHistogram has no destructor of its own, so its blocks must be released before the
  // unique_ptr drops it.
  void TearDown() override { releaseHistogram(*histogram); }
  std::unique_ptr<ColourHistogram> histogram;
};

TEST_F(HistogramTest, ListsKeepAscendingBlueWhateverTheOrderOfArrival) {
  for (int blue : {40, 3, 63, 0, 17, 3, 40}) countColour(*histogram, 5, 9, blue, 1);
  EXPECT_EQ(bluesOf(*histogram, 5, 9), (std::vector<int>{0, 3, 17, 40, 63}));
  EXPECT_EQ(findColour(*histogram, 5, 9, 3)->value, 2);
  EXPECT_EQ(findColour(*histogram, 5, 9, 17)->value, 1);
  // 18 lies between 17 and 40, so the search gives up at 40 without reaching 63.
  EXPECT_EQ(findColour(*histogram, 5, 9, 18), nullptr);
  EXPECT_EQ(findColour(*histogram, 9, 5, 3), nullptr);  // red and green are not swapped
}

TEST_F(HistogramTest, CountsSaturateAt65535) {
  countColour(*histogram, 1, 2, 3, 65000);
  countColour(*histogram, 1, 2, 3, 600);
  EXPECT_EQ(findColour(*histogram, 1, 2, 3)->value, 65535);
  // The first count of a new colour is clamped too, not only a later sum.
  countColour(*histogram, 4, 4, 4, 1000000);
  EXPECT_EQ(findColour(*histogram, 4, 4, 4)->value, 65535);
}

TEST_F(HistogramTest, AnExistingColourIsFoundNotAddedAgain) {
  HistogramNode* first = findOrAddColour(*histogram, 7, 7, 7, 11);
  HistogramNode* again = findOrAddColour(*histogram, 7, 7, 7, 99);
  EXPECT_EQ(first, again);
  // The second value, 99, is ignored: a value passed in applies only to a node being created.
  EXPECT_EQ(again->value, 11);
  EXPECT_EQ(nodeCount(*histogram), 1);
}

TEST_F(HistogramTest, NodesGrowWithTheColoursPresentNotWithThePixels) {
  histogram->pool.allocateZeroed = TestAllocator::allocate;
  TestAllocator::largestGranted = 1 << 20;
  // A full-HD picture of 3000 colours, counted pixel by pixel.
  for (long pixel = 0; pixel < 1920L * 1080; ++pixel) {
    const int colour = static_cast<int>(pixel % 3000);
    // Red and green alone tell the 3000 colours apart, since colour / 64 stays below 64; each list
    // therefore gets a single node.
    countColour(*histogram, colour % 64, (colour / 64) % 64, colour % 61, 1);
  }
  EXPECT_EQ(nodeCount(*histogram), 3000);
  const long nodesPerBlock = static_cast<long>(kNodeBlockSize / sizeof(HistogramNode));
  // Rounded up to whole blocks. With 16-byte nodes a block holds 2000, so 3000 nodes take two
  // calls, however many pixels are counted.
  EXPECT_EQ(TestAllocator::calls, (3000 + nodesPerBlock - 1) / nodesPerBlock);
}

TEST_F(HistogramTest, WithoutBlocksEachNodeIsAllocatedOnItsOwn) {
  histogram->pool.allocateZeroed = TestAllocator::allocate;
  TestAllocator::largestGranted = 64;  // room for one node, not for a block
  for (int blue = 0; blue < 5; ++blue) countColour(*histogram, 0, 0, blue, 1);
  EXPECT_EQ(bluesOf(*histogram, 0, 0), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(TestAllocator::calls, 10);  // every node: a block refused, then the node alone
}

TEST_F(HistogramTest, NoMemoryBeforeTheStreamStopsWithTheMessage) {
  histogram->pool.allocateZeroed = TestAllocator::allocate;
  TestAllocator::largestGranted = 0;
  // The new colour needs a node, and both the block and the single node are refused; with
  // failureIsSoft still false, that ends the run.
  const int status = testsupport::runUntilEnd([&] { countColour(*histogram, 1, 1, 1, 1); });
  EXPECT_EQ(status, kExitFatalStop);
  EXPECT_NE(platform::consoleTranscript().find("\nMémoire RAM insuffisante !\n"),
            std::string::npos);
}

TEST_F(HistogramTest, NoMemoryOnceTheStreamStartedOnlySkipsTheNode) {
  histogram->pool.allocateZeroed = TestAllocator::allocate;
  TestAllocator::largestGranted = 0;
  histogram->pool.failureIsSoft = true;
  const int status = testsupport::runUntilEnd([&] {
    EXPECT_EQ(findOrAddColour(*histogram, 1, 1, 1, 5), nullptr);
    // Must tolerate the null node that findOrAddColour returns, dropping the count.
    countColour(*histogram, 1, 1, 1, 1);
  });
  // The lambda runs to its end here, unlike in the hard failure above, and -1 is the status
  // expected for that.
  EXPECT_EQ(status, -1);
  EXPECT_EQ(nodeCount(*histogram), 0);
}

TEST_F(HistogramTest, ReleaseEmptiesTheHistogramForReuse) {
  for (int blue = 0; blue < 64; ++blue) countColour(*histogram, 63, 0, blue, 2);
  releaseHistogram(*histogram);
  EXPECT_EQ(nodeCount(*histogram), 0);
  // Works only if the release also cleared the list heads and the pool's position; otherwise this
  // would follow pointers into freed blocks. The count of 3, not 5, shows that the earlier 2 is
  // gone.
  countColour(*histogram, 63, 0, 5, 3);
  EXPECT_EQ(findColour(*histogram, 63, 0, 5)->value, 3);
}

}  // namespace

}  // namespace renderer
