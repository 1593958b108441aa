/*
 * Declares an intersect and a normal routine for each shape, all in the two signatures that a
 * PrimitiveRoutines entry stores, so a caller goes through the object's table without knowing its
 * kind. The normal routine takes the HitRecord of the preceding intersection and the hit point,
 * and writes the direction through its last parameter.
 */
#pragma once
// The routine tables of every object kind and the routines that fill them.
#include <cstdint>

#include "renderer/scene/primitive.h"

namespace renderer {

int intersectSphere(SceneObject* object, const Ray& ray, HitRecord& hit);
void sphereNormal(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal);
int intersectPolygon(SceneObject* object, const Ray& ray, HitRecord& hit);
void polygonNormal(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal);
int intersectCone(SceneObject* object, const Ray& ray, HitRecord& hit);
void coneNormal(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal);
int intersectDisk(SceneObject* object, const Ray& ray, HitRecord& hit);
void diskNormal(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal);
int intersectSmoothTriangle(SceneObject* object, const Ray& ray, HitRecord& hit);
void smoothTriangleNormal(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal);
// Returns 1 after filling hit for the nearest kept root, or 0 with hit left as it was.
int intersectQuadric(SceneObject* object, const Ray& ray, HitRecord& hit);
void quadricNormal(SceneObject* object, HitRecord& hit, const Vec3& point, Vec3& normal);

}  // namespace renderer
