/*
 * Builds and applies the 4x4 matrices that place objects, with points as row vectors, so an
 * operation multiplied on the right acts last. The block operations each make a small matrix and
 * append it through applyAfter. Inversion factorises once and then solves for one column at a
 * time, stopping the run on a singular matrix. Results are gathered in locals before being stored,
 * which is what lets an output be the same object as an input.
 */
#include "renderer/scene/matrix.h"

#include <cmath>

#include "renderer/runtime/console.h"
#include "renderer/runtime/fatal_stop.h"

namespace renderer {

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// Does not return, so factorise can divide by the value it has just checked.
[[noreturn]] void singularMatrixStop() {
  consolePrint("\nS T O P !\nErreur fatale interne. Processus interrompu.");
  fatalStop(2);
}

// M = M x R: the new operation acts after those already in the block.
void applyAfter(Matrix4& matrix, const Matrix4& operation) { multiply(matrix, operation, matrix); }

// Row echelon factors of a 4x4 matrix with the row order chosen by scaled partial pivoting.
struct LuFactors {
  // After factorise the diagonal and the part above it hold the eliminated rows, and the part
  // below holds the multipliers.
  double a[4][4];
  // A list of swaps, not a permutation: entry k is the row exchanged with row k at step k.
  // Exchanging rows 0 and 1, then 2 and 3, gives {1, 1, 3, 3}.
  int rowOrder[4];
};

void factorise(const Matrix4& matrix, LuFactors& lu) {
  double rowScale[4];
  for (int row = 0; row < 4; ++row) {
    double largest = 0;
    for (int column = 0; column < 4; ++column) {
      lu.a[row][column] = matrix.at(row, column);
      largest = std::fmax(largest, std::fabs(lu.a[row][column]));
    }
    // A row of zeros makes the matrix singular and would make the scale below infinite.
    if (largest == 0) singularMatrixStop();
    rowScale[row] = 1.0 / largest;
  }
  for (int k = 0; k < 4; ++k) {
    int pivotRow = k;
    double best = -1;
    for (int row = k; row < 4; ++row) {
      // Each candidate is weighed against the largest element of its own row: a leading 1 in {1,
      // 1e4, 0, 0} counts as 1e-4 and loses to the 2 in {2, 3, 4, 1}, which counts as 0.5.
      double weighted = std::fabs(lu.a[row][k]) * rowScale[row];
      if (weighted > best) {
        best = weighted;
        pivotRow = row;
      }
    }
    if (pivotRow != k) {
      // Whole rows move, multipliers included, so that solve can make all the swaps on b before it
      // starts.
      for (int column = 0; column < 4; ++column) std::swap(lu.a[k][column], lu.a[pivotRow][column]);
      std::swap(rowScale[k], rowScale[pivotRow]);
    }
    lu.rowOrder[k] = pivotRow;
    // The rows {1, 2, 0, 0} and {2, 4, 0, 0} end here: the factor 2 leaves 4 - 2 * 2 = 0, and no
    // other row offers a pivot.
    if (lu.a[k][k] == 0) singularMatrixStop();
    for (int row = k + 1; row < 4; ++row) {
      double factor = lu.a[row][k] / lu.a[k][k];
      // Kept in the place the elimination empties, for solve to repeat the same step on b.
      lu.a[row][k] = factor;
      for (int column = k + 1; column < 4; ++column) lu.a[row][column] -= factor * lu.a[k][column];
    }
  }
}

// Solves A x = b in place, b given in the original row order.
void solve(const LuFactors& lu, double b[4]) {
  // The swaps must be replayed in the order factorise made them.
  for (int k = 0; k < 4; ++k) std::swap(b[k], b[lu.rowOrder[k]]);
  // Downwards through the multipliers; their diagonal is an implied 1, so nothing is divided.
  for (int row = 1; row < 4; ++row)
    for (int column = 0; column < row; ++column) b[row] -= lu.a[row][column] * b[column];
  // Upwards from the last row, where only one unknown is left. The divisor is a pivot that
  // factorise found to be non-zero.
  for (int row = 3; row >= 0; --row) {
    for (int column = row + 1; column < 4; ++column) b[row] -= lu.a[row][column] * b[column];
    b[row] /= lu.a[row][row];
  }
}

}  // namespace

void identity(Matrix4& matrix) { matrix = Matrix4{}; }

void multiply(const Matrix4& a, const Matrix4& b, Matrix4& out) {
  Matrix4 product;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
      product.at(row, column) = sum;
    }
  out = product;
}

void copyMatrix(const Matrix4& a, Matrix4& out) { out = a; }

void transformPoint(const Matrix4& matrix, const Vec3& point, Vec3& out) {
  double result[4];
  for (int column = 0; column < 4; ++column)
    result[column] = point.x * matrix.at(0, column) + point.y * matrix.at(1, column) +
                     point.z * matrix.at(2, column) + matrix.at(3, column);
  out = {result[0] / result[3], result[1] / result[3], result[2] / result[3]};
}

void transformDirection(const Matrix4& matrix, const Vec3& direction, Vec3& out) {
  Vec3 n = direction;
  // The 0.4 below is meant for a unit vector. Above it n cannot lie along Y, and otherwise it
  // cannot lie along X, so the helper is never parallel to n.
  normalise(n);
  // Two tangents survive any affine map; their cross product is the transformed normal.
  Vec3 helper = std::fabs(n.x) > 0.4 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  Vec3 firstTangent = cross(n, helper);
  Vec3 secondTangent = cross(firstTangent, n);
  Vec3 origin, firstMoved, secondMoved;
  // Subtracting the moved origin takes the translation out of both tangents.
  transformPoint(matrix, Vec3{}, origin);
  transformPoint(matrix, firstTangent, firstMoved);
  transformPoint(matrix, secondTangent, secondMoved);
  // Second times first gives back the side of n: for n = (0, 0, 1) the tangents are (0, 1, 0) and
  // (1, 0, 0), and (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
  out = cross(secondMoved - origin, firstMoved - origin);
}

void invert(const Matrix4& matrix, Matrix4& out) {
  LuFactors lu;
  factorise(matrix, lu);
  Matrix4 inverse;
  for (int column = 0; column < 4; ++column) {
    double unit[4] = {0, 0, 0, 0};
    unit[column] = 1;
    // Solving for a unit vector yields the matching column of the inverse, so one factorisation
    // serves all four.
    solve(lu, unit);
    for (int row = 0; row < 4; ++row) inverse.at(row, column) = unit[row];
  }
  out = inverse;
}

void pivoter(Matrix4& matrix, Vec3 degrees) {
  double angleX = degrees.x * kDegreesToRadians;
  double angleY = degrees.y * kDegreesToRadians;
  double angleZ = degrees.z * kDegreesToRadians;
  double c = std::cos(angleX), s = std::sin(angleX);
  // The signs suit row vectors: at 90 degrees the second row becomes (0, 0, 1, 0), which turns Y
  // into Z.
  applyAfter(matrix, Matrix4{{1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}});
  c = std::cos(angleY), s = std::sin(angleY);
  applyAfter(matrix, Matrix4{{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}});
  c = std::cos(angleZ), s = std::sin(angleZ);
  applyAfter(matrix, Matrix4{{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
}

void deplacer(Matrix4& matrix, Vec3 offset) {
  // The offset sits in the last row, which the 1 of a row vector picks up.
  applyAfter(matrix, Matrix4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, offset.x, offset.y, offset.z, 1}});
}

void ajusterUniform(Matrix4& matrix, double factor) {
  // The division by the fourth component scales every point; radii read this element too.
  Matrix4 scale;
  // A factor of 2 stores 0.5 here, and dividing by it doubles x, y and z.
  scale.at(3, 3) = 1.0 / factor;
  applyAfter(matrix, scale);
}

void ajuster(Matrix4& matrix, Vec3 factors) {
  // The last element stays 1, so radii do not see this scale. A factor of 0 empties a column, and
  // a later invert stops.
  applyAfter(matrix, Matrix4{{factors.x, 0, 0, 0, 0, factors.y, 0, 0, 0, 0, factors.z, 0, 0, 0, 0, 1}});
}

}  // namespace renderer
