#pragma once
// 4x4 matrices, row by row; points are row vectors: p' = (x, y, z, 1) x M, divided by w.
#include "renderer/scene/vector.h"

namespace renderer {

struct Matrix4 {
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double& at(int row, int column) { return m[row * 4 + column]; }
  double at(int row, int column) const { return m[row * 4 + column]; }
};

void identity(Matrix4& matrix);
void multiply(const Matrix4& a, const Matrix4& b, Matrix4& out);  // out = a x b; out may be a or b
void copyMatrix(const Matrix4& a, Matrix4& out);
void transformPoint(const Matrix4& matrix, const Vec3& point, Vec3& out);  // out may be point
// Normals and directions: transforms two tangents and crosses them; out is not normalised.
void transformDirection(const Matrix4& matrix, const Vec3& direction, Vec3& out);
// Gauss elimination with scaled partial pivoting; a singular matrix is the internal-error stop.
void invert(const Matrix4& matrix, Matrix4& out);

// The three block operations: each replaces M by M x R, so they act in the order written.
void pivoter(Matrix4& matrix, Vec3 degrees);   // rotations about X, then Y, then Z
void deplacer(Matrix4& matrix, Vec3 offset);
void ajusterUniform(Matrix4& matrix, double factor);  // divides the last diagonal element
void ajuster(Matrix4& matrix, Vec3 factors);          // diagonal (a, b, c, 1)

}  // namespace renderer
