/*
 * Projects a point onto a picture's plane, wraps the two plane coordinates so that the picture
 * repeats, and reads the cell they fall on as a colour. The pattern functions write that colour
 * over the material's own, so they need a material the caller may change, not one shared with
 * other hits.
 */
#include "renderer/engine/image_mapping.h"

#include <algorithm>
#include <cmath>

namespace renderer {

namespace {

// A coordinate wrapped into [0, period), or 0 when it is not a finite number.
double wrap(double value, double period) {
  // fmod keeps the sign of the value: -0.25 with period 1 stays -0.25 and is then moved up to
  // 0.75.
  double wrapped = std::fmod(value, period);
  if (wrapped < 0) wrapped += period;
  return std::isfinite(wrapped) ? wrapped : 0.0;
}

// The target is written only after a successful sample; a null mapping or an empty picture leaves
// the material's colour as it was.
void mapInto(const ImageMapping* mapping, const Vec3& point, Color& target) {
  if (mapping == nullptr) return;
  Color colour;
  if (sampleMapping(*mapping, point, colour)) target = colour;
}

}  // namespace

bool pictureCellAt(const ChannelPicture& picture, const Vec3& position, const Vec3& normal, const Vec3& frameAxis,
                   const Vec3& secondAxis, double scale, const Vec3& point, PictureCell& cell) {
  if (picture.width <= 0 || picture.height <= 0 || picture.red == nullptr) return false;
  const Vec3 offset = point - position;
  const double height = dot(normal, offset);
  // Taking the height off along the normal drops the point onto the plane, which holds only for a
  // normal of length 1.
  const Vec3 onPlane = (point - height * normal) - position;
  const double width = picture.width;
  const double aspect = picture.height / width;
  // Both coordinates are in units of the picture's width, so cells are square. For a 4 x 2 picture
  // v wraps at 0.5, and v = 0.3 gives row 1 (0.3 * 4 = 1.2). A zero scale makes the quotient
  // infinite or NaN, which wrap turns into 0.
  const double u = wrap(dot(frameAxis, onPlane) / scale, 1.0);
  const double v = wrap(dot(secondAxis, onPlane) / scale, aspect);
  // Rounding can put a wrapped coordinate on the far edge; the last cell holds it.
  cell.column = std::min(static_cast<int>(u * width), picture.width - 1);
  cell.row = std::min(static_cast<int>(v * width), picture.height - 1);
  return true;
}

bool sampleMapping(const ImageMapping& mapping, const Vec3& point, Color& out) {
  PictureCell cell;
  if (!pictureCellAt(mapping.picture, mapping.position, mapping.normal, mapping.frameAxis, mapping.secondAxis,
                     mapping.scale, point, cell))
    return false;
  const ChannelPicture& picture = mapping.picture;
  constexpr double kByte = 1.0 / 255.0;
  out.red = picture.red[cell.row][cell.column] * kByte;
  out.green = picture.green[cell.row][cell.column] * kByte;
  out.blue = picture.blue[cell.row][cell.column] * kByte;
  return true;
}

void evaluatePatterns(Material& material, const Vec3& point) {
  if (material.flags & kMaterialDiffusePattern) mapInto(material.diffusePattern, point, material.diffuse);
  if (material.flags & kMaterialReflectionPattern) mapInto(material.reflectionPattern, point, material.reflection);
  // Called without a condition because it tests its own flag.
  evaluateRefractionPattern(material, point);
  if (material.flags & kMaterialAmbientPattern) mapInto(material.ambientPattern, point, material.ambient);
}

void evaluateRefractionPattern(Material& material, const Vec3& point) {
  if (material.flags & kMaterialRefractionPattern) mapInto(material.refractionPattern, point, material.refraction);
}

}  // namespace renderer
