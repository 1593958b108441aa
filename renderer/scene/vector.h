#pragma once
// Points, directions, normals and colours, with the small helpers the whole renderer uses.
#include <cmath>

namespace renderer {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

struct Color {
  double red = 0, green = 0, blue = 0;  // 1.0 is full intensity; not clamped until stored
};

constexpr double kHitEpsilon = 1e-6;    // tolerance of hits, boxes and transmissions
constexpr double kInfinity = 1e8;       // stands for an infinite distance

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline double component(const Vec3& a, int axis) { return axis == 0 ? a.x : axis == 1 ? a.y : a.z; }
inline double& component(Vec3& a, int axis) { return axis == 0 ? a.x : axis == 1 ? a.y : a.z; }

inline Color operator+(Color a, Color b) { return {a.red + b.red, a.green + b.green, a.blue + b.blue}; }
inline Color operator*(Color a, Color b) { return {a.red * b.red, a.green * b.green, a.blue * b.blue}; }
inline Color operator*(Color a, double s) { return {a.red * s, a.green * s, a.blue * s}; }
inline Color operator*(double s, Color a) { return {a.red * s, a.green * s, a.blue * s}; }

// Squared length below 1e-6 turns v into (1, 0, 0) and gives 1.0; otherwise v becomes unit
// length and its former length is returned. Inline: every ray and normal goes through it.
inline double normalise(Vec3& v) {
  const double squared = dot(v, v);
  if (squared < 1e-6) {
    // Too short to carry a direction: callers get a usable unit vector instead of a NaN.
    v = {1, 0, 0};
    return 1.0;
  }
  const double size = std::sqrt(squared);
  v = v * (1.0 / size);
  return size;
}

// Unit length whatever the length, as long as it is not zero (zero gives (1, 0, 0) and 1.0);
// returns the former length. For normals whose size follows the scene's scale.
inline double makeUnit(Vec3& v) {
  const double size = length(v);
  if (!(size > 0) || !std::isfinite(size)) {
    v = {1, 0, 0};
    return 1.0;
  }
  v = v * (1.0 / size);
  return size;
}

}  // namespace renderer
