#pragma once
// What the mesh shape tests share: a fresh run in a temporary directory with a scene, and
// triangle files read back as numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/textscreen.h"
#include "renderer/runtime/pool.h"
#include "renderer/scene/primitive_parameters.h"
#include "renderer/scene/placing.h"
#include "renderer/scene/scene.h"
#include "renderer/shapes/triangle_file.h"
#include "renderer/runtime/fresh_run_testing.h"
#include "tests/support/testing.h"

namespace renderer {

namespace meshtesting {

// Every number of a text, as "%f" reads them.
inline std::vector<double> numbersOf(const std::string& text) {
  std::vector<double> numbers;
  std::istringstream in(text);
  for (double value; in >> value;) numbers.push_back(value);
  return numbers;
}

// The triangles of a raw file: nine numbers each.
inline std::vector<std::vector<MeshPoint>> rawTrianglesOf(const std::string& text) {
  const std::vector<double> numbers = numbersOf(text);
  std::vector<std::vector<MeshPoint>> triangles;
  for (std::size_t at = 0; at + 9 <= numbers.size(); at += 9) {
    std::vector<MeshPoint> corners;
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const double* p = &numbers[at + 3 * corner];
      corners.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
    }
    triangles.push_back(corners);
  }
  return triangles;
}

// What a routine wrote into an anonymous file, as text.
template <class Writer>
std::string writtenText(Writer write) {
  std::FILE* file = std::tmpfile();
  write(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(file);
  return text;
}

inline void expectPoint(const MeshPoint& actual, double x, double y, double z, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
  EXPECT_NEAR(actual.z, z, tolerance);
}

// The smooth triangles of the scene, oldest first.
inline std::vector<const SmoothTriangleParameters*> smoothTrianglesOf(const Scene& scene) {
  std::vector<const SmoothTriangleParameters*> triangles;
  for (const SceneObject* object = scene.objects; object; object = object->next) {
    if (object->type == kSmoothTriangle)
      triangles.insert(triangles.begin(), static_cast<const SmoothTriangleParameters*>(object->parameters));
  }
  return triangles;
}

class MeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::startFreshRun();
    placing.currentGroup = allocateRecord<CutGroup>("≡ Structure Découpe Ensemble");
  }

  static std::string printed() { return platform::consoleTranscript(); }

  // No working file of any shape, nor a numbered one, is left in the directory.
  void expectNoWorkFiles() const {
    for (const char* name : {"surfrev.tri", "obj.tri", "terrain.tri", "surfre01.tri", "obj01.tri", "terrai01.tri"})
      EXPECT_FALSE(directory.exists(name)) << name;
  }

  testsupport::TemporaryDirectory directory;
  Scene scene;
  Placing placing;
};

}  // namespace meshtesting

}  // namespace renderer
