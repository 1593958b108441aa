#pragma once
// Small scenes rendered through the real engine by the render and anti-aliasing tests, and
// the helpers that read the native picture back.
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/vga/vga.h"
#include "renderer/runtime/pool.h"
#include "renderer/engine/render.h"
#include "renderer/engine/envelopes.h"
#include "renderer/engine/noise.h"
#include "renderer/imagefiles/native_picture.h"
#include "renderer/scene/scene.h"
#include "tests/support/testing.h"

namespace renderer {

namespace renderfixture {

// The camera at (0, -5, 0) looks at the origin, z up, over a blue background.
// kind Shaded: a sphere of radius 1.5 lit from the upper left; kind Flat: the same sphere in
// a plain emitted colour (a sharp edge between two flat colours); kind Empty: background only;
// kind Cloud: eighty small shaded spheres before and behind each other, which the search tree
// holds.
enum class Kind { Shaded, Flat, Empty, Cloud };

struct TinyScene {
  Scene scene;
  EngineState engine;
  PreviewState preview;
  Material material;
  LightSource light;
  int width, height;

  TinyScene(Kind kind, int pictureWidth, int pictureHeight) : width(pictureWidth), height(pictureHeight) {
    Environment& environment = scene.environment;
    environment.cameraPosition = {0, -5, 0};
    environment.aimedPoint = {0, 0, 0};
    environment.upVector = {0, 0, 1};
    environment.halfAngle = 3.14159265358979323846 / 6;  // 30 degrees each side
    environment.secondHalfExtent = environment.halfAngle * pictureHeight / pictureWidth;
    environment.width = pictureWidth;
    environment.height = pictureHeight;
    environment.firstLine = 0;
    environment.lastLine = pictureHeight;
    environment.background = environment.engineBackground = {0, 0, 0.5};
    environment.ambient = {0.1, 0.1, 0.1};
    if (kind == Kind::Shaded || kind == Kind::Cloud) {
      material.diffuse = material.diffuseCopy = {0.8, 0.3, 0.2};
      light.position = {-6, -6, 6};
      light.colour = {1, 1, 1};
      scene.lights = &light;
      scene.lightCount = 1;
    } else {
      material.ambient = {1, 0.5, 0};
    }
    Placing placing;
    placing.currentMaterial = &material;
    if (kind == Kind::Cloud) {
      for (int index = 0; index < 80; ++index) {
        const Vec3 centre{(index * 37 % 41) / 10.0 - 2, (index * 53 % 43) / 10.0 - 2, (index * 29 % 47) / 12.0 - 2};
        linkObject(scene, createSphere(placing, centre, 0.3, 0));
      }
    } else if (kind != Kind::Empty) {
      linkObject(scene, createSphere(placing, {0, 0, 0}, 1.5, 0));
    }
    buildEnvelopeTree(scene);
    startEngine(engine, scene, EngineOptions{});
    setupNoise(engine);
  }

  // Renders into name with the current run options, with every counter fresh.
  void render(const std::string& name, int antialias) {
    scene.environment.antialias = antialias;
    engine.statistics = EngineStatistics{};
    renderPicture(engine, preview, currentRun().options, scene.environment, name.c_str(), width, height);
  }
};

inline std::unique_ptr<TinyScene> makeScene(Kind kind, int width, int height) {
  return std::make_unique<TinyScene>(kind, width, height);
}

// A fresh run with the scripted platform and the preview kept in memory.
inline void startScriptedRun() {
  testsupport::useScriptedPlatform();
  platform::useMemoryVga();
  resetRun();
}

struct PictureLines {
  NativeHeader header;
  std::vector<std::vector<std::uint8_t>> lines;  // red, green, blue per pixel
  int wholeLines = 0;                              // lines the file holds completely
};

inline PictureLines readPicture(const std::string& name) {
  PictureLines picture;
  NativeReader reader;
  if (!openNativeReader(reader, name.c_str())) return picture;
  picture.header = reader.header;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(reader.header.width) * 3);
  while (!reader.ended && readNativeLine(reader, rgb.data())) {
    picture.lines.push_back(rgb);
    ++picture.wholeLines;
  }
  closeNativeReader(reader);
  return picture;
}

inline std::vector<std::uint8_t> pixelAt(const PictureLines& picture, int x, int line) {
  const std::vector<std::uint8_t>& row = picture.lines.at(static_cast<std::size_t>(line));
  return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
}

}  // namespace renderfixture

}  // namespace renderer
