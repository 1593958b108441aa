#include <algorithm>
#include <cmath>

#include "renderer/runtime/console.h"
#include "renderer/scene/primitive.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

[[noreturn]] void unknownCutStop(const CutRegion& cut) {
  consolePrint("\nS T O P !\nErreur fatale interne : %04x.", cut.flags);
  fatalStop(1);
}

bool keptByConeCut(const CutRegion& cut, const Vec3& point, bool keepInside) {
  double along = dot(point - cut.topPoint, cut.axis);
  if (along < 0 || along > cut.axisLength) return !keepInside;
  // A cut whose two ends meet has no length to interpolate over: the top radius holds.
  double fraction = cut.axisLength > 0 ? along / cut.axisLength : 0;
  double radius = (1 - fraction) * cut.topRadius + fraction * cut.baseRadius;
  Vec3 offAxis = cut.topPoint + along * cut.axis - point;
  double squaredDistance = dot(offAxis, offAxis);
  return keepInside ? squaredDistance <= radius * radius : squaredDistance >= radius * radius;
}

// A record may carry more than one kind bit (a centre and a base both given): the first of
// half-space, sphere and cone decides.
bool keptByCut(const CutRegion& cut, const Vec3& point) {
  bool keepInside = (cut.flags & kCutKeepInside) != 0;
  Vec3 offset = point - cut.centre;
  if (cut.flags & kCutHalfSpace) return dot(offset, cut.axis) >= 0;
  if (cut.flags & kCutSphere) {
    double squaredDistance = dot(offset, offset);
    return keepInside ? squaredDistance <= cut.topRadius : squaredDistance >= cut.topRadius;
  }
  if (cut.flags & kCutCone) return keptByConeCut(cut, point, keepInside);
  unknownCutStop(cut);
}

void intersectBox(SceneObject& object, Vec3 low, Vec3 high) {
  object.boxMin = {std::max(object.boxMin.x, low.x), std::max(object.boxMin.y, low.y),
                   std::max(object.boxMin.z, low.z)};
  object.boxMax = {std::min(object.boxMax.x, high.x), std::min(object.boxMax.y, high.y),
                   std::min(object.boxMax.z, high.z)};
}

// The exact box of (box and half-space): on each axis the half-space can only raise the low
// side (normal component > 0) or lower the high side (< 0), by as much as the other axes,
// taken at their most favourable corner, cannot make up.
void reduceByHalfSpace(SceneObject& object, const CutRegion& cut) {
  Vec3 low = object.boxMin, high = object.boxMax;
  double threshold = dot(cut.axis, cut.centre);
  for (int axis = 0; axis < 3; ++axis) {
    double normalPart = component(cut.axis, axis);
    if (normalPart == 0) continue;
    double othersBest = 0;
    for (int other = 0; other < 3; ++other) {
      if (other == axis) continue;
      double part = component(cut.axis, other);
      othersBest += std::max(part * component(low, other), part * component(high, other));
    }
    double bound = (threshold - othersBest) / normalPart;
    if (normalPart > 0)
      component(object.boxMin, axis) = std::max(component(object.boxMin, axis), bound);
    else
      component(object.boxMax, axis) = std::min(component(object.boxMax, axis), bound);
  }
}

void reduceByCut(SceneObject& object, const CutRegion& cut) {
  bool keepInside = (cut.flags & kCutKeepInside) != 0;
  if (cut.flags & kCutHalfSpace) {
    reduceByHalfSpace(object, cut);
  } else if (cut.flags & kCutSphere) {
    if (!keepInside) return;
    double radius = std::sqrt(std::max(cut.topRadius, 0.0));
    Vec3 reach{radius, radius, radius};
    intersectBox(object, cut.centre - reach, cut.centre + reach);
  } else if (cut.flags & kCutCone) {
    if (!keepInside) return;
    double base = std::fabs(cut.baseRadius), top = std::fabs(cut.topRadius);
    Vec3 baseReach{base, base, base}, topReach{top, top, top};
    Vec3 low = cut.basePoint - baseReach, high = cut.basePoint + baseReach;
    Vec3 topLow = cut.topPoint - topReach, topHigh = cut.topPoint + topReach;
    intersectBox(object, {std::min(low.x, topLow.x), std::min(low.y, topLow.y), std::min(low.z, topLow.z)},
                 {std::max(high.x, topHigh.x), std::max(high.y, topHigh.y), std::max(high.z, topHigh.z)});
  }
}

}  // namespace

bool keptByCuts(const CutRegion* cuts, const Vec3& point) {
  for (const CutRegion* cut = cuts; cut; cut = cut->next)
    if (!keptByCut(*cut, point)) return false;
  return true;
}

void reduceBoxByCuts(SceneObject& object) {
  for (const CutRegion* cut = object.cuts; cut; cut = cut->next) reduceByCut(object, *cut);
}

}  // namespace renderer
