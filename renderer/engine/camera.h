#pragma once
// The camera of one render: the frame derived once from the scene's environment, and the
// primary rays built from it for every sample position.
#include <cmath>
#include <cstdint>

#include "renderer/engine/engine_state.h"
#include "renderer/scene/primitive.h"
#include "renderer/scene/random.h"
#include "renderer/scene/environment.h"

namespace renderer {

struct CameraFrame {
  Vec3 eye;
  Ray ray;              // the current primary ray, rewritten for every sample
  Vec3 forward;         // unit, from the eye towards the aimed point
  Vec3 right;           // unit
  Vec3 up;              // the (possibly re-orthogonalised) up vector
  double tanH = 0, tanV = 0;
  Vec3 lens1, lens2;    // aperture x right, aperture x (forward x right); zero without depth of field
  int width = 0, height = 0;
  std::int16_t projection = kPhotographic;
  double halfWidth = 0, halfHeight = 0;   // the half extents as given (orthogonal, universal)
  double aperture = 0;
  double focalDistance = 0;
  int lensSamples = 1;  // rays per sample position when the aperture is open
};

// Derives the frame. Normalises the environment's up vector in place and, for every kind but
// `architecturale`, writes the re-orthogonalised up vector back, as later phases read it.
CameraFrame deriveCameraFrame(Environment& environment, int width, int height);

// The primary ray for the position (x, y) in pixel units: x from 0 (left edge) to width,
// y from 0 (top edge) to height.
Ray primaryRay(const CameraFrame& frame, double x, double y);

// One ray through a random point of the lens towards the primary ray's focal point; draws
// four numbers from the generator.
Ray lensRay(const CameraFrame& frame, const Ray& primary, RandomGenerator& random);

// Builds the primary ray for (x, y) into frame.ray, traces it (over the lens when the
// aperture is open, drawing from the context's generator) and stores the colour, each
// component clamped to at most 1.0. Clears the context's forceAntialiasHit first.
void samplePixel(EngineState& engine, CameraFrame& frame, double x, double y, Color& out);

// A sample position in pixel units, as samplePixel takes it.
struct SamplePoint {
  double x = 0, y = 0;
};

// A camera ray with the answer of its nearest-hit search.
struct SearchedSample {
  Ray ray;
  HitRecord hit;
  int found = 0;
};

// Searches the camera rays of count sample points ahead of their shading, neighbours together
// (kPacketRays at a time): the search draws nothing and reads only the scene, so its answers
// are the ones samplePixel's own search would give whenever the sample is taken. For a frame
// without an open aperture, whose lens rays samplePixel draws.
void searchSamples(EngineState& engine, const CameraFrame& frame, const SamplePoint* points, int count,
                   SearchedSample* out);

// samplePixel for a sample searched ahead: the same colour and the same draws.
void sampleSearched(EngineState& engine, CameraFrame& frame, SearchedSample& searched, Color& out);

// A colour component as a pixel byte: trunc(c x 255) taken as an unsigned 32-bit number, of
// which the low 8 bits are kept.
inline unsigned char colourByte(double component) {
  // Below zero (or not a number) is black: wrapping a negative value would show it bright.
  if (!(component > 0)) return 0;
  const double scaled = std::trunc(component * 255.0);
  if (scaled >= 4294967295.0) return 255;
  return static_cast<unsigned char>(static_cast<std::uint32_t>(scaled) & 0xff);
}

}  // namespace renderer
