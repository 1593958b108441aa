// The smoothing records live in the pool until the run ends.
#include "renderer/shapes/triangle_smoothing.h"

#include <bit>
#include <cstdint>
#include <new>
#include <unordered_map>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "renderer/runtime/console.h"
#include "renderer/runtime/pool.h"
#include "renderer/runtime/run_state.h"
#include "renderer/runtime/fatal_stop.h"
#include "renderer/runtime/open_on_search_list.h"

namespace renderer {

namespace {

// Declared ahead because facets and vertices refer to each other.
struct Facet;

// One entry in a vertex's list of facets. A facet sits in three such lists, one per corner, so the
// chaining cannot live in the facet itself.
struct FacetLink {
  Facet* facet;
  FacetLink* next;
};

// A position used by one or more facets. The normal stays zero until averageVertexNormals fills
// it.
struct SharedVertex {
  MeshPoint position;
  MeshPoint normal;
  FacetLink* facets = nullptr;  // newest first
  int facetCount = 0;
  SharedVertex* next = nullptr;
};

// Chained in reading order, which is therefore the order of the output file.
struct Facet {
  SharedVertex* corners[3] = {};
  MeshPoint normal;
  Facet* next = nullptr;
};

template <class Record>
Record* allocateSmoothingRecord() {
  void* block = poolAllocate(sizeof(Record));
  // Null is passed on for the caller to report. No destructor is run on these records, so they
  // must not own anything that needs one.
  return block ? new (block) Record() : nullptr;
}

// The exact coordinates as read; 0 and -0 are the same coordinate, as they compare equal.
struct VertexKey {
  std::uint32_t x, y, z;
  bool operator==(const VertexKey&) const = default;
};

// -0 has its sign bit set and would otherwise make a second vertex at the same place. NaN does not
// get this far, as readMeshNumber refuses it.
std::uint32_t coordinateBits(float value) { return std::bit_cast<std::uint32_t>(value == 0 ? 0.0f : value); }

struct VertexKeyHash {
  std::size_t operator()(const VertexKey& key) const {
    // Multiplying between the coordinates makes their order count, so (1, 2, 3) and (3, 2, 1) mix
    // differently.
    std::uint64_t mixed = key.x;
    mixed = mixed * 0x9e3779b97f4a7c15ull + key.y;
    mixed = mixed * 0x9e3779b97f4a7c15ull + key.z;
    // Multiplication carries differences upwards only; the shift brings the high bits back down to
    // where a bucket choice may look.
    return static_cast<std::size_t>(mixed ^ (mixed >> 29));
  }
};

// The mesh being smoothed. The index finds a shared vertex by its coordinates at once, which
// gives the same vertex as a scan of all the vertices found so far, without its square cost.
struct SmoothingMesh {
  SharedVertex* vertices = nullptr;
  // The tail pointers make appending constant-time while keeping the order of reading.
  SharedVertex* lastVertex = nullptr;
  Facet* facets = nullptr;
  Facet* lastFacet = nullptr;
  int facetCount = 0;
  std::unordered_map<VertexKey, SharedVertex*, VertexKeyHash> index;
};

// Returns the vertex at this position, making it on first use; null when the pool or the index has
// no memory left.
SharedVertex* sharedVertexAt(SmoothingMesh& mesh, const MeshPoint& position) {
  const VertexKey key{coordinateBits(position.x), coordinateBits(position.y), coordinateBits(position.z)};
  auto found = mesh.index.find(key);
  if (found != mesh.index.end()) return found->second;
  SharedVertex* vertex = allocateSmoothingRecord<SharedVertex>();
  if (!vertex) return nullptr;
  vertex->position = position;
  // The index allocates from the heap and throws, unlike the pool; both failures leave here as
  // null.
  try {
    mesh.index.emplace(key, vertex);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  (mesh.lastVertex ? mesh.lastVertex->next : mesh.vertices) = vertex;
  // Appended only after the index has accepted it, so the list and the index hold the same
  // vertices.
  mesh.lastVertex = vertex;
  return vertex;
}

// Not normalised: its length is twice the triangle's area, so larger facets weigh more.
MeshPoint facetNormal(const MeshPoint p[3]) {
  // For (0, 0, 0), (1, 0, 0), (0, 1, 0) this gives (0, 0, 1): length 1 for an area of 0.5.
  // Swapping two corners flips the sign, so facets must be wound alike for their normals to add
  // up.
  return {p[0].y * (p[1].z - p[2].z) + p[1].y * (p[2].z - p[0].z) + p[2].y * (p[0].z - p[1].z),
          p[0].z * (p[1].x - p[2].x) + p[1].z * (p[2].x - p[0].x) + p[2].z * (p[0].x - p[1].x),
          p[0].x * (p[1].y - p[2].y) + p[1].x * (p[2].y - p[0].y) + p[2].x * (p[0].y - p[1].y)};
}

// On failure some corners may already link to the unfinished facet, so the mesh must be given up,
// as smoothTriangleStream does.
bool addFacet(SmoothingMesh& mesh, const MeshPoint corners[3]) {
  Facet* facet = allocateSmoothingRecord<Facet>();
  if (!facet) return false;
  for (int i = 0; i < 3; ++i) {
    SharedVertex* vertex = sharedVertexAt(mesh, corners[i]);
    auto* link = allocateSmoothingRecord<FacetLink>();
    if (!vertex || !link) return false;
    *link = FacetLink{facet, vertex->facets};
    vertex->facets = link;
    ++vertex->facetCount;
    facet->corners[i] = vertex;
  }
  facet->normal = facetNormal(corners);
  (mesh.lastFacet ? mesh.lastFacet->next : mesh.facets) = facet;
  mesh.lastFacet = facet;
  ++mesh.facetCount;
  return true;
}

// Must run after the last facet is read, since a later one could still join any vertex.
void averageVertexNormals(SmoothingMesh& mesh) {
  for (SharedVertex* vertex = mesh.vertices; vertex; vertex = vertex->next) {
    MeshPoint sum;
    for (FacetLink* link = vertex->facets; link; link = link->next) {
      sum.x += link->facet->normal.x;
      sum.y += link->facet->normal.y;
      sum.z += link->facet->normal.z;
    }
    const auto count = static_cast<float>(vertex->facetCount);
    // The count is at least 1, because a vertex is made only for a facet that is then linked to
    // it. Normals (0, 0, 1) and (1, 0, 0) average to (0.5, 0, 0.5); the result is not brought to
    // unit length, and opposite normals cancel to zero.
    vertex->normal = {sum.x / count, sum.y / count, sum.z / count};
  }
}

// abortOnKey does not return, so the stream is closed and the output deleted first.
[[noreturn]] void abortSmoothing(std::FILE* open, const char* outputName) {
  std::fclose(open);
  platform::deleteFile(outputName);
  abortOnKey();
}

// False when a record could not be allocated.
bool readFacets(std::FILE* input, SmoothingMesh& mesh, const char* outputName) {
  MeshPoint corners[3];
  MeshRead read;
  while ((read = readRawTriangle(input, corners)) == MeshRead::kNumber) {
    if (!addFacet(mesh, corners)) return false;
    consolePrint("· %d facettes\r", mesh.facetCount);
    if (platform::keyPending()) abortSmoothing(input, outputName);
  }
  // Not a failure: the triangles read so far are kept and smoothed. After four good ones the
  // message names triangle 5.
  if (read == MeshRead::kUnreadable) {
    consolePrint("\nFichier de triangles : lecture arrêtée au triangle n°%d (nombre illisible).\n",
                 mesh.facetCount + 1);
  }
  return true;
}

bool writeFacets(const SmoothingMesh& mesh, const char* outputName) {
  std::FILE* output = std::fopen(outputName, "w");
  if (!output) return false;
  int remaining = mesh.facetCount;
  for (const Facet* facet = mesh.facets; facet; facet = facet->next) {
    for (const SharedVertex* corner : facet->corners) writeSmoothedVertex(output, corner->position, corner->normal);
    --remaining;
    consolePrint("· %d facettes (total = %d)     \r", remaining, mesh.facetCount);
    if (platform::keyPending()) abortSmoothing(output, outputName);
  }
  // Asked before closing, when the stream is still valid. fclose flushes the last buffered text
  // and can fail by itself, so both results count.
  const bool written = !std::ferror(output);
  return std::fclose(output) == 0 && written;
}

}  // namespace

// Takes over the input stream and closes it on each path, including the key abort. An input
// without triangles still gives kBuilt, with an empty output file.
MeshStatus smoothTriangleStream(std::FILE* input, const char* outputName) {
  SmoothingMesh mesh;
  const bool complete = readFacets(input, mesh, outputName);
  std::fclose(input);
  if (!complete) return MeshStatus::kOutOfMemory;
  // Has to come before writing, which copies the vertex normals out.
  averageVertexNormals(mesh);
  if (!writeFacets(mesh, outputName)) return MeshStatus::kWorkFileFailed;
  consolePrint("\n");
  return MeshStatus::kBuilt;
}

// Adds only the opening; the stream then belongs to smoothTriangleStream.
MeshStatus smoothTriangleFile(const SearchList* searchList, const char* inputName, const char* outputName) {
  std::FILE* input = openOnSearchList(searchList, inputName, "r");
  if (!input) return MeshStatus::kInputMissing;
  return smoothTriangleStream(input, outputName);
}

}  // namespace renderer
