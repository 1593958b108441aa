// The Lissajous curves: a chain of beads at points given by one of five formulas of sines
// and cosines raised to integer powers.
#include <cmath>

#include "renderer/shapes/bead_chain.h"
#include "renderer/shapes/compound_shapes.h"

namespace renderer {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Sines and cosines of single-precision angles.
double sineOf(double angle) { return std::sin(static_cast<float>(angle)); }
double cosineOf(double angle) { return std::cos(static_cast<float>(angle)); }

struct CurveTerms {
  double a;     // the amplitude
  double f, g;  // the frequencies
  const std::int32_t* e;
  double k;     // the point's index
  double power(double base, int which) const { return std::pow(base, e[which]); }
};

using CurvePoint = Vec3 (*)(const CurveTerms& c);

Vec3 firstKind(const CurveTerms& c) {
  const double s = sineOf(c.f * c.k);
  return {c.a * s * c.power(sineOf(c.g * c.k), 0), c.a * s * c.power(cosineOf(c.g * c.k), 1),
          c.a * c.power(s, 2)};
}

Vec3 secondKind(const CurveTerms& c) {
  const double s = sineOf(c.g * c.k);
  return {c.a * sineOf(c.f * c.k) * c.power(cosineOf(c.f * c.k), 0), c.a * s * c.power(s, 1),
          c.a * c.power(sineOf(c.k), 2)};
}

Vec3 thirdKind(const CurveTerms& c) {
  const double cosG = cosineOf(c.g * c.k);
  return {c.a * sineOf(c.f * c.k) * c.power(cosG, 0), c.a * cosineOf(c.f * c.k) * c.power(cosG, 1),
          c.a * c.power(sineOf(c.f * c.k), 2)};
}

Vec3 fourthKind(const CurveTerms& c) {
  const double s = sineOf(c.f * c.k);
  return {c.a * s * c.power(cosineOf(c.g * c.k), 0), c.a * s * c.power(sineOf(c.g * c.k), 1),
          c.a * c.power(cosineOf(c.f * c.k), 2)};
}

// The quarter amplitude is an integer quotient: below 4 the curve lies on the z axis.
Vec3 fifthKind(const CurveTerms& c) {
  const double quarter = static_cast<double>(static_cast<std::int32_t>(c.a) / 4);
  return {quarter * c.power(c.f * sineOf(2 * (c.k - kPi / 13)), 0), quarter * c.power(-c.g * cosineOf(c.k), 1),
          c.a * c.power(sineOf(c.f * c.k), 2)};
}

constexpr CurvePoint kCurveKinds[] = {firstKind, secondKind, thirdKind, fourthKind, fifthKind};
constexpr int kCurveKindCount = sizeof kCurveKinds / sizeof kCurveKinds[0];

Vec3 roundedToSingle(Vec3 point) {
  return {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)};
}

}  // namespace

void buildLissajous(Scene& scene, Placing& placing, const LissajousParameters& curve) {
  const int kind = curve.kind >= 1 && curve.kind <= kCurveKindCount ? curve.kind : 1;
  const CurvePoint pointOf = kCurveKinds[kind - 1];
  CurveTerms terms{static_cast<double>(curve.amplitude), curve.firstFrequency, curve.secondFrequency,
                   curve.exponents, 0};
  BeadChain chain = startBeadChain(scene, placing, curve.style);
  for (std::int32_t k = 0; k < curve.pointCount; ++k) {
    terms.k = k;
    addChainBead(chain, roundedToSingle(pointOf(terms)), curve.beadRadius);
  }
  ++scene.statements.lissajousCurves;
}

}  // namespace renderer
