#include "renderer/engine/search_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <vector>

#include "renderer/engine/engine_testing.h"
#include "renderer/engine/envelopes.h"
#include "renderer/engine/nearest_hit.h"

namespace renderer {

namespace {

using enginetest::EngineScene;

// Spheres, smooth triangles and, on the plane z = 0, a floor with a grid of squares lying on
// it: coplanar faces whose hits tie, the case the best-first order settles.
struct MixedScene {
  EngineScene world;
  std::vector<SceneObject*> objects;
  std::deque<std::vector<Vec3>> outlines;  // the polygons keep their vertex arrays

  MixedScene(unsigned seed, int count, int perEnvelope) {
    world.scene->environment.objectsPerEnvelope = perEnvelope;
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> position(-12, 12);
    std::uniform_real_distribution<double> radius(0.1, 2.0);
    std::uniform_real_distribution<double> offset(-1.5, 1.5);
    polygon({{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}});
    for (int x = -3; x < 3; ++x)
      for (int y = -3; y < 3; ++y)
        polygon({{x * 2.0, y * 2.0, 0}, {x * 2.0 + 2, y * 2.0, 0}, {x * 2.0 + 2, y * 2.0 + 2, 0}, {x * 2.0, y * 2.0 + 2, 0}});
    for (int index = 0; index < count; ++index) {
      const Vec3 centre{position(generator), position(generator), position(generator)};
      if (index % 3 == 0) {
        const Vec3 vertices[3] = {centre, centre + Vec3{offset(generator), offset(generator), offset(generator)},
                                  centre + Vec3{offset(generator), offset(generator), offset(generator)}};
        const Vec3 normals[3] = {{0, 0, 1}, {0, 0.6, 0.8}, {0.6, 0, 0.8}};
        objects.push_back(createSmoothTriangle(world.placing, vertices, normals));
        linkObject(*world.scene, objects.back());
      } else {
        objects.push_back(world.sphere(centre, radius(generator)));
      }
    }
  }

  void polygon(std::vector<Vec3> corners) {
    std::vector<Vec3>& kept = outlines.emplace_back(std::move(corners));
    objects.push_back(createPolygon(world.placing, static_cast<int>(kept.size()), kept.data()));
    linkObject(*world.scene, objects.back());
  }
};

Vec3 randomUnit(std::mt19937& generator) {
  std::normal_distribution<double> gaussian;
  Vec3 direction{gaussian(generator), gaussian(generator), gaussian(generator)};
  normalise(direction);
  return direction;
}

// Rays of every kind the engine sends: from outside, from surface points with the object they
// leave excluded, with limits, along the axes, and straight down on the floor's grid lines.
std::vector<Ray> testRays(std::mt19937& generator) {
  std::vector<Ray> rays;
  std::uniform_real_distribution<double> position(-15, 15);
  for (int index = 0; index < 600; ++index)
    rays.push_back(Ray{{position(generator), position(generator), position(generator)}, randomUnit(generator)});
  const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int index = 0; index < 120; ++index)
    rays.push_back(Ray{{position(generator), position(generator), position(generator)}, axes[index % 6]});
  for (int x = -4; x <= 4; ++x)
    for (int y = -4; y <= 4; ++y) rays.push_back(Ray{{x * 1.0, y * 1.0, 10}, {0, 0, -1}});
  return rays;
}

void expectSameHit(int found, const HitRecord& hit, int expectedFound, const HitRecord& expected, const char* what) {
  ASSERT_EQ(found, expectedFound) << what;
  if (found == 0) return;
  ASSERT_EQ(hit.object, expected.object) << what;
  ASSERT_EQ(hit.t, expected.t) << what;
  EXPECT_EQ(hit.entering, expected.entering) << what;
  EXPECT_EQ(hit.insideObject, expected.insideObject) << what;
  EXPECT_EQ(hit.material, expected.material) << what;
}

TEST(SearchTree, GivesTheBestFirstSearchsHitForEveryRay) {
  long hits = 0;
  std::uint64_t answeredByTheTree = 0, asked = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    std::mt19937 generator(seed);
    MixedScene mixed(seed, 40 + 60 * static_cast<int>(seed), 2 + static_cast<int>(seed % 5));
    mixed.world.build();
    EngineState& engine = *mixed.world.engine;
    ASSERT_NE(mixed.world.scene->searchTree, nullptr);
    std::uniform_int_distribution<std::size_t> pick(0, mixed.objects.size() - 1);
    std::uniform_real_distribution<double> limit(0.5, 30);
    // Both kinds of four-lane tests, where the processor has both.
    auto* tree = const_cast<SearchTree*>(mixed.world.scene->searchTree.get());
    // Both kinds of leaves are asked: plain spheres, and the rest.
    EXPECT_GT(tree->spherePacketCount, 0);
    EXPECT_GT(tree->packetCount, 0);
    const bool wide = __builtin_cpu_supports("avx2") != 0;
    int rayIndex = 0;
    for (const Ray& ray : testRays(generator)) {
      ++rayIndex;
      tree->wideLanes = wide && rayIndex % 2 == 0;
      const double maximum = rayIndex % 3 == 0 ? limit(generator) : kInfinity;
      const SceneObject* excluded = rayIndex % 4 == 0 ? mixed.objects[pick(generator)] : nullptr;
      HitRecord expected;
      const int expectedFound = findNearestHitBestFirst(engine, ray, expected, maximum, excluded);
      const std::uint64_t before = engine.search.bestFirstQueries;
      HitRecord hit;
      const int found = findNearestHit(engine, ray, hit, maximum, excluded);
      ++asked;
      if (engine.search.bestFirstQueries == before) ++answeredByTheTree;
      expectSameHit(found, hit, expectedFound, expected, "nearest");
      hits += found;

      // A secondary ray from the hit point, leaving the object hit.
      if (found == 0) continue;
      const Ray onward{ray.origin + hit.t * ray.direction, randomUnit(generator)};
      HitRecord nextExpected, next;
      const int nextExpectedFound = findNearestHitBestFirst(engine, onward, nextExpected, kInfinity, hit.insideObject);
      expectSameHit(findNearestHit(engine, onward, next, kInfinity, hit.insideObject), next, nextExpectedFound,
                    nextExpected, "onward");
    }
  }
  EXPECT_GT(hits, 2000);
  // Ties are rare: nearly every ray is answered by the tree itself.
  EXPECT_GT(answeredByTheTree, asked * 9 / 10);
}

// Camera rays of neighbouring pixels, asked together, get each the hit the best-first search
// gives it alone: from eyes outside the scene, inside it, and above the floor's grid, whose
// coplanar squares tie; over pixels fine and coarse; in packets of every size. Packets whose
// directions change sign on an axis are asked one ray at a time, with the same answers.
TEST(SearchTree, PacketsOfCameraRaysGiveEachRaysOwnHit) {
  const Vec3 eyes[4] = {{0, -30, 8}, {3, 2, 25}, {0.5, 0.25, 4}, {-28, 21, -9}};
  std::uint64_t packetRays = 0, rays = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    MixedScene mixed(seed, 60 + 80 * static_cast<int>(seed), 2 + static_cast<int>(seed % 4));
    mixed.world.build();
    EngineState& engine = *mixed.world.engine;
    auto* tree = const_cast<SearchTree*>(mixed.world.scene->searchTree.get());
    const bool wide = __builtin_cpu_supports("avx2") != 0;
    int packetIndex = 0;
    for (const Vec3& eye : eyes) {
      Vec3 forward = Vec3{0.1, 0.2, 1.0} - eye;
      normalise(forward);
      const Vec3 side = Vec3{-forward.y, forward.x, 0.0} * (1.0 / std::hypot(forward.x, forward.y));
      const Vec3 up = Vec3{forward.y * side.z - forward.z * side.y, forward.z * side.x - forward.x * side.z,
                           forward.x * side.y - forward.y * side.x};
      for (const double pixel : {0.0007, 0.004, 0.03}) {
        for (int line = -40; line <= 40; line += 5) {
          for (int start = -48; start < 48; start += kPacketRays) {
            ++packetIndex;
            tree->wideLanes = wide && packetIndex % 2 == 0;
            const int count = 2 + packetIndex % (kPacketRays - 1);
            Ray camera[kPacketRays];
            for (int index = 0; index < count; ++index) {
              Vec3 direction = forward + ((start + index) * pixel) * side + (line * pixel) * up;
              normalise(direction);
              camera[index] = Ray{eye, direction};
            }
            HitRecord hits[kPacketRays];
            int found[kPacketRays];
            const std::uint64_t before = engine.search.packetRays;
            findNearestHits(engine, camera, count, hits, found);
            packetRays += engine.search.packetRays - before;
            for (int index = 0; index < count; ++index) {
              HitRecord expected;
              const int expectedFound = findNearestHitBestFirst(engine, camera[index], expected, kInfinity, nullptr);
              expectSameHit(found[index], hits[index], expectedFound, expected, "packet");
              ++rays;
            }
          }
        }
      }
    }
  }
  // Most packets share a frustum; the others were answered one by one.
  EXPECT_GT(packetRays, rays / 2);
  EXPECT_LT(packetRays, rays);
}

TEST(SearchTree, HoldsEveryPrimitiveOnceInLeavesOfAtMostTheEnvelopeSize) {
  for (int perEnvelope : {2, 3, 4, 5, 9}) {
    MixedScene mixed(7, 300, perEnvelope);
    const long count = static_cast<long>(mixed.objects.size());
    const auto built = buildSearchTree(mixed.world.scene->objects, count, perEnvelope);
    const SearchTree& tree = *built;
    std::map<const SceneObject*, int> seen;
    int largestLeaf = 0;
    // Walks the nodes, checking that each box holds what lies under it.
    std::vector<std::int32_t> pending{0};
    int nodes = 0;
    while (!pending.empty()) {
      const TreeNode& node = tree.nodes[pending.back()];
      pending.pop_back();
      ++nodes;
      for (int lane = 0; lane < kNodeWidth; ++lane) {
        if (node.count[lane] == 0) {
          if (node.child[lane] >= 0) pending.push_back(node.child[lane]);
          continue;
        }
        // A negative count is a leaf of plain spheres, whose packets hold centres and radii.
        const bool spheres = node.count[lane] < 0;
        const int leafCount = spheres ? -node.count[lane] : node.count[lane];
        largestLeaf = std::max(largestLeaf, leafCount);
        for (int index = 0; index < leafCount; ++index) {
          const int place = index % kTreeWidth;
          const int packetIndex = node.child[lane] + index / kTreeWidth;
          const SceneObject* object =
              spheres ? tree.spherePackets[packetIndex].object[place] : tree.packets[packetIndex].object[place];
          ASSERT_NE(object, nullptr);
          ++seen[object];
          if (spheres) {
            const SpherePacket& packet = tree.spherePackets[packetIndex];
            EXPECT_EQ(object->type, kSphere);
            EXPECT_EQ(packet.centreX[place] - packet.radius[place], object->boxMin.x);
            EXPECT_EQ(packet.centreZ[place] + packet.radius[place], object->boxMax.z);
            EXPECT_EQ(packet.material[place], object->material);
          } else {
            EXPECT_EQ(tree.packets[packetIndex].boxes.lowX[place], object->boxMin.x);
            EXPECT_EQ(tree.packets[packetIndex].boxes.highZ[place], object->boxMax.z);
          }
          EXPECT_LE(node.boxes.lowX[lane], object->boxMin.x);
          EXPECT_LE(node.boxes.lowY[lane], object->boxMin.y);
          EXPECT_LE(node.boxes.lowZ[lane], object->boxMin.z);
          EXPECT_GE(node.boxes.highX[lane], object->boxMax.x);
          EXPECT_GE(node.boxes.highY[lane], object->boxMax.y);
          EXPECT_GE(node.boxes.highZ[lane], object->boxMax.z);
        }
      }
    }
    EXPECT_EQ(nodes, tree.nodeCount);
    EXPECT_EQ(static_cast<long>(seen.size()), count);
    for (const auto& [object, times] : seen) EXPECT_EQ(times, 1);
    EXPECT_LE(largestLeaf, perEnvelope);
    EXPECT_LE(tree.depth, kTreeDepthLimit);
  }
}

TEST(SearchTree, ObjectsOnOneCentreStillMakeAShallowTree) {
  EngineScene world;
  for (int index = 0; index < 5000; ++index) world.sphere({1, 2, 3}, 0.5 + index * 1e-4);
  const auto built = buildSearchTree(world.scene->objects, 5000, 4);
  const SearchTree& tree = *built;
  EXPECT_EQ(tree.primitiveCount, 5000);
  EXPECT_LE(tree.depth, 14);  // halved by count: log2(5000 / 4) levels, fewer in nodes of four
}

// Threads share the draft of a large tree without changing it: same nodes, same leaves, same
// objects in the same places.
TEST(SearchTree, ThreadsMakeTheSameTree) {
  MixedScene mixed(11, 3000, 4);
  const long count = static_cast<long>(mixed.objects.size());
  SceneObject* first = mixed.world.scene->objects;
  const auto aloneTree = finishSearchTree(draftSearchTree(listedObjects(first, count), 4, 1, 64));
  const auto sharedTree = finishSearchTree(draftSearchTree(listedObjects(first, count), 4, 6, 64));
  const SearchTree& alone = *aloneTree;
  const SearchTree& shared = *sharedTree;
  ASSERT_EQ(alone.nodeCount, shared.nodeCount);
  ASSERT_EQ(alone.packetCount, shared.packetCount);
  EXPECT_EQ(alone.depth, shared.depth);
  for (int index = 0; index < alone.nodeCount; ++index) {
    for (int lane = 0; lane < kNodeWidth; ++lane) {
      EXPECT_EQ(alone.nodes[index].child[lane], shared.nodes[index].child[lane]);
      EXPECT_EQ(alone.nodes[index].count[lane], shared.nodes[index].count[lane]);
      EXPECT_EQ(alone.nodes[index].boxes.lowX[lane], shared.nodes[index].boxes.lowX[lane]);
      EXPECT_EQ(alone.nodes[index].boxes.highZ[lane], shared.nodes[index].boxes.highZ[lane]);
    }
  }
  ASSERT_EQ(alone.spherePacketCount, shared.spherePacketCount);
  for (int index = 0; index < alone.packetCount; ++index)
    for (int lane = 0; lane < kTreeWidth; ++lane)
      ASSERT_EQ(alone.packets[index].object[lane], shared.packets[index].object[lane]);
  for (int index = 0; index < alone.spherePacketCount; ++index)
    for (int lane = 0; lane < kTreeWidth; ++lane)
      ASSERT_EQ(alone.spherePackets[index].object[lane], shared.spherePackets[index].object[lane]);
}

// A ray parallel to an axis whose origin lies outside a box's slab on that axis never meets
// the box: nothing under it is asked.
TEST(SearchTree, RayAlongAnAxisOutsideASlabOpensNothing) {
  EngineScene world;
  world.sphere({0, 0, 0}, 1);
  world.sphere({3, 0, 0}, 1);
  world.sphere({0, 3, 0}, 1);
  world.build();
  EngineState& engine = *world.engine;
  HitRecord hit;
  // Along -z beside every box: x = 5 is outside all x slabs.
  EXPECT_EQ(findNearestHit(engine, Ray{{5, 0, 10}, {0, 0, -1}}, hit, kInfinity, nullptr), 0);
  // Along +x above every box.
  EXPECT_EQ(findNearestHit(engine, Ray{{-10, 0, 4}, {1, 0, 0}}, hit, kInfinity, nullptr), 0);
  EXPECT_EQ(engine.search.primitiveTests, 0u);
  // Inside the slabs the boxes open and the sphere is met.
  ASSERT_EQ(findNearestHit(engine, Ray{{3, 0, 10}, {0, 0, -1}}, hit, kInfinity, nullptr), 1);
  EXPECT_DOUBLE_EQ(hit.t, 9.0);
  EXPECT_GT(engine.search.primitiveTests, 0u);
}

TEST(SearchTree, ShadowSearchEndsAtAnOpaqueObjectAndSeesThroughGlass) {
  EngineScene world;
  Material& glass = world.material();
  glass.refraction = {0.9, 0.9, 0.9};
  glass.flags &= ~kMaterialOpaque;
  Material& stone = world.material();
  stone.diffuse = {0.5, 0.5, 0.5};
  SceneObject* pane = world.sphere({0, 0, 3}, 1, &glass);
  SceneObject* wall = world.sphere({0, 0, 8}, 1, &stone);
  world.sphere({0, 0, 13}, 1, &stone);
  world.build();
  EngineState& engine = *world.engine;
  HitRecord hit;
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  // The glass is met first: the walk goes on from there.
  EXPECT_EQ(findShadowHit(engine, ray, hit, kInfinity, nullptr), ShadowSearch::kNearestHit);
  EXPECT_EQ(hit.object, pane);
  // Past the glass the first opaque object ends the search.
  EXPECT_EQ(findShadowHit(engine, ray, hit, kInfinity, pane), ShadowSearch::kOpaqueHit);
  EXPECT_EQ(hit.object, wall);
  // A light before the wall: the glass is the nearest hit, as findNearestHit gives it.
  EXPECT_EQ(findShadowHit(engine, ray, hit, 6.0, nullptr), ShadowSearch::kNearestHit);
  EXPECT_EQ(hit.object, pane);
  EXPECT_DOUBLE_EQ(hit.t, 2.0);
  EXPECT_EQ(findShadowHit(engine, ray, hit, 6.0, pane), ShadowSearch::kNoHit);
}

// The array grouping makes the very envelopes the list grouping makes.
TEST(Envelopes, ArrayGroupingMakesTheListGroupingsEnvelopes) {
  for (int perEnvelope : {2, 3, 4, 7}) {
    for (int count : {1, 2, 4, 5, 17, 100, 1000}) {
      // Twice the same scene: same objects, same order.
      MixedScene byList(count * 13 + perEnvelope, count, perEnvelope);
      MixedScene byArray(count * 13 + perEnvelope, count, perEnvelope);
      // The list grouping of groupObjects, pass after pass.
      EnvelopeBuild build;
      build.scene = byList.world.scene.get();
      build.maximumPerEnvelope = perEnvelope;
      long length = 0;
      for (const SceneObject* object = build.scene->objects; object != nullptr; object = object->next) ++length;
      build.topLevelCount = length;
      while (groupObjects(build, &build.scene->objects, build.topLevelCount) != 0) {
      }
      buildBestFirstEnvelopes(*byArray.world.scene);
      EXPECT_EQ(byArray.world.scene->objectCount, byList.world.scene->objectCount);
      // The two scenes hold distinct objects: compare them by their place in their lists.
      std::map<const SceneObject*, const SceneObject*> twin;
      for (std::size_t index = 0; index < byList.objects.size(); ++index)
        twin[byArray.objects[index]] = byList.objects[index];
      struct Mapped {
        static void check(const SceneObject* a, const SceneObject* b, std::map<const SceneObject*, const SceneObject*>& twin) {
          ASSERT_EQ(a->type == kEnvelope, b->type == kEnvelope);
          if (a->type != kEnvelope) {
            ASSERT_EQ(twin[a], b);
            return;
          }
          EXPECT_EQ(a->boxMin.x, b->boxMin.x);
          EXPECT_EQ(a->boxMax.z, b->boxMax.z);
          const auto* groupA = static_cast<const GroupRecord*>(a->parameters);
          const auto* groupB = static_cast<const GroupRecord*>(b->parameters);
          ASSERT_EQ(groupA->count, groupB->count);
          const SceneObject* childA = groupA->first;
          const SceneObject* childB = groupB->first;
          for (int index = 0; index < groupA->count; ++index) {
            ASSERT_NE(childA, nullptr);
            ASSERT_NE(childB, nullptr);
            check(childA, childB, twin);
            childA = childA->next;
            childB = childB->next;
          }
          EXPECT_EQ(childA, nullptr);
        }
      };
      ASSERT_NE(byArray.world.scene->objects, nullptr);
      EXPECT_EQ(byArray.world.scene->objects->next, nullptr);
      Mapped::check(byArray.world.scene->objects, byList.world.scene->objects, twin);
    }
  }
}

}  // namespace

}  // namespace renderer
