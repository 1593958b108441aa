/*
 * Checks the heap's order, its choice between equal keys and its two fatal stops. The order tests
 * compare keys or node addresses as they come out. The stop tests run the failing call through
 * runUntilEnd on the scripted platform, then look for the message in the console transcript.
 */
#include "renderer/engine/search_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/textscreen.h"
#include "tests/support/testing.h"

namespace renderer {

namespace {

SceneObject* tag(int index) {
  // The nodes serve only as distinct addresses; index must stay below 32.
  static SceneObject nodes[32];
  return &nodes[index];
}

TEST(SearchHeap, PopsKeysInAscendingOrder) {
  auto heap = std::make_unique<SearchHeap>();
  // The fixed seed repeats the same keys from run to run.
  std::mt19937 generator(7);
  std::uniform_real_distribution<double> key(-50, 50);
  std::vector<double> keys;
  for (int index = 0; index < 500; ++index) {
    keys.push_back(key(generator));
    pushHeap(*heap, keys.back(), nullptr);
  }
  std::sort(keys.begin(), keys.end());
  for (double expected : keys) EXPECT_EQ(popHeap(*heap).key, expected);
  EXPECT_EQ(heap->count, 0);
}

TEST(SearchHeap, RightChildWinsTiesOnTheWayDown) {
  auto heap = std::make_unique<SearchHeap>();
  pushHeap(*heap, 0, tag(0));
  pushHeap(*heap, 5, tag(1));  // left child
  pushHeap(*heap, 5, tag(2));  // right child
  pushHeap(*heap, 9, tag(3));
  EXPECT_EQ(popHeap(*heap).node, tag(0));
  // Popping 0 sends 9 down from the root: both children hold 5, so the right one, tag(2), moves up
  // and 9 lands in place 3.
  EXPECT_EQ(popHeap(*heap).node, tag(2));
  EXPECT_EQ(popHeap(*heap).node, tag(1));
  EXPECT_EQ(popHeap(*heap).node, tag(3));
}

TEST(SearchHeap, EqualKeyPushedLaterStaysBelowItsParent) {
  auto heap = std::make_unique<SearchHeap>();
  pushHeap(*heap, 3, tag(0));
  pushHeap(*heap, 3, tag(1));
  EXPECT_EQ(popHeap(*heap).node, tag(0));
}

TEST(SearchHeap, HoldsExactlyItsCapacityThenStops) {
  testsupport::useScriptedPlatform();
  auto heap = std::make_unique<SearchHeap>();
  // Rising keys stay where they are appended, so no push has to move an entry.
  for (int index = 0; index < kSearchHeapCapacity; ++index) pushHeap(*heap, index, nullptr);
  platform::clearConsoleTranscript();
  // The capacity check comes before any comparison, so the key 0 plays no part.
  const int status = testsupport::runUntilEnd([&] { pushHeap(*heap, 0, nullptr); });
  EXPECT_NE(status, -1);
  EXPECT_NE(platform::consoleTranscript().find("Emplacements pour file d'attente épuisés..."), std::string::npos);
}

TEST(SearchHeap, PopOfEmptyHeapStops) {
  testsupport::useScriptedPlatform();
  auto heap = std::make_unique<SearchHeap>();
  platform::clearConsoleTranscript();
  const int status = testsupport::runUntilEnd([&] { popHeap(*heap); });
  EXPECT_NE(status, -1);
  EXPECT_NE(platform::consoleTranscript().find("File d'attente définitivement vide."), std::string::npos);
}

}  // namespace

}  // namespace renderer
