#pragma once
// Pictures laid on space: image-mapping patterns and the engraving bump read a picture at the
// projection of the hit point onto the picture's plane, repeated without end.
#include "renderer/scene/material.h"

namespace renderer {

// The picture cell under the point: column and row inside the picture. False when the picture
// has no pixels.
struct PictureCell {
  int column = 0;
  int row = 0;
};
bool pictureCellAt(const ChannelPicture& picture, const Vec3& position, const Vec3& normal, const Vec3& frameAxis,
                   const Vec3& secondAxis, double scale, const Vec3& point, PictureCell& cell);

// The picture's colour (bytes / 255) under the point; false when the picture is empty.
bool sampleMapping(const ImageMapping& mapping, const Vec3& point, Color& out);

// Replaces each material colour whose pattern flag is set by its picture's colour at the point.
void evaluatePatterns(Material& material, const Vec3& point);
// Only the refraction pattern (the shadow walk needs no other).
void evaluateRefractionPattern(Material& material, const Vec3& point);

}  // namespace renderer
