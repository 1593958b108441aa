#include "renderer/scene/matrix.h"

#include <gtest/gtest.h>

#include <string>

#include "renderer/scene/scene_testing.h"

namespace renderer {

namespace {

void expectPoint(const Vec3& actual, Vec3 expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vec3 moved(const Matrix4& matrix, Vec3 point) {
  transformPoint(matrix, point, point);
  return point;
}

TEST(Matrix, MultiplyMayWriteOverEitherOperand) {
  Matrix4 a{{1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1}};
  Matrix4 b{{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}};
  Matrix4 expected;
  multiply(a, b, expected);
  // a x b by hand: rows of a times the columns of b.
  const double byHand[16] = {-2, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 0, 3, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(expected.m[i], byHand[i]) << i;
  Matrix4 left = a, right = b;
  multiply(left, b, left);
  multiply(a, right, right);
  for (int i = 0; i < 16; ++i) {
    EXPECT_DOUBLE_EQ(left.m[i], byHand[i]);
    EXPECT_DOUBLE_EQ(right.m[i], byHand[i]);
  }
}

TEST(Matrix, TransformPointDividesByTheFourthComponent) {
  Matrix4 matrix;
  matrix.at(3, 0) = 1;    // translation x
  matrix.at(3, 3) = 0.5;  // w = 0.5 doubles everything
  expectPoint(moved(matrix, {1, 2, 3}), {4, 4, 6});
}

TEST(Matrix, TransformDirectionUnderIdentityKeepsTheDirection) {
  Matrix4 matrix;
  Vec3 out;
  transformDirection(matrix, {0, 0, 1}, out);
  makeUnit(out);
  expectPoint(out, {0, 0, 1});
  transformDirection(matrix, {2, 0, 0}, out);  // the other helper axis
  makeUnit(out);
  expectPoint(out, {1, 0, 0});
}

TEST(Matrix, TransformDirectionKeepsNormalsPerpendicularUnderUnevenScale) {
  // The plane x + y = 0 stretched twice along x becomes x / 2 + y = 0, normal along (1, 2, 0).
  Matrix4 matrix;
  ajuster(matrix, {2, 1, 1});
  Vec3 out;
  transformDirection(matrix, {1, 1, 0}, out);
  makeUnit(out);
  expectPoint(out, Vec3{1, 2, 0} * (1 / std::sqrt(5.0)));
}

TEST(Matrix, TransformDirectionIgnoresTranslation) {
  Matrix4 matrix;
  deplacer(matrix, {5, -3, 8});
  pivoter(matrix, {0, 0, 90});
  Vec3 out;
  transformDirection(matrix, {1, 0, 0}, out);
  makeUnit(out);
  expectPoint(out, {0, 1, 0});
}

TEST(BlockOperations, TranslateThenRotateDiffersFromRotateThenTranslate) {
  Matrix4 translateFirst, rotateFirst;
  deplacer(translateFirst, {1, 0, 0});
  pivoter(translateFirst, {0, 0, 90});
  pivoter(rotateFirst, {0, 0, 90});
  deplacer(rotateFirst, {1, 0, 0});
  expectPoint(moved(translateFirst, {0, 0, 0}), {0, 1, 0});
  expectPoint(moved(rotateFirst, {0, 0, 0}), {1, 0, 0});
}

TEST(BlockOperations, PivoterTurnsAboutXThenYThenZ) {
  Matrix4 matrix;
  pivoter(matrix, {90, 90, 0});
  // About X, (0, 1, 0) goes to (0, 0, 1); about Y that goes to (1, 0, 0). Y first would give (0, 0, 1).
  expectPoint(moved(matrix, {0, 1, 0}), {1, 0, 0});
  Matrix4 aboutZ;
  pivoter(aboutZ, {0, 0, 90});
  expectPoint(moved(aboutZ, {1, 0, 0}), {0, 1, 0});
  Matrix4 aboutY;
  pivoter(aboutY, {0, 90, 0});
  expectPoint(moved(aboutY, {1, 0, 0}), {0, 0, -1});
}

TEST(BlockOperations, UniformAjusterScalesThroughTheLastDiagonalElement) {
  Matrix4 uniform, perAxis;
  ajusterUniform(uniform, 2);
  ajuster(perAxis, {2, 2, 2});
  // Both move points alike; only the uniform one changes the element radii are divided by.
  expectPoint(moved(uniform, {1, -1, 3}), {2, -2, 6});
  expectPoint(moved(perAxis, {1, -1, 3}), {2, -2, 6});
  EXPECT_DOUBLE_EQ(uniform.at(3, 3), 0.5);
  EXPECT_DOUBLE_EQ(perAxis.at(3, 3), 1.0);
  EXPECT_DOUBLE_EQ(1.0 / uniform.at(3, 3), 2.0);  // a radius of 1 becomes 2
}

TEST(BlockOperations, AjusterAfterDeplacerScalesTheOffsetToo) {
  Matrix4 matrix;
  deplacer(matrix, {1, 0, 0});
  ajusterUniform(matrix, 3);
  expectPoint(moved(matrix, {0, 0, 0}), {3, 0, 0});
}

TEST(BlockOperations, NestedBlockActsBeforeItsParent) {
  Matrix4 parent, inner;
  deplacer(parent, {10, 0, 0});
  pivoter(inner, {0, 0, 90});
  multiply(inner, parent, inner);  // what the end of the inner block's structure does
  expectPoint(moved(inner, {1, 0, 0}), {10, 1, 0});
}

TEST(Invert, TimesTheOriginalGivesTheIdentity) {
  Matrix4 matrices[3];
  pivoter(matrices[0], {30, -45, 70});
  deplacer(matrices[0], {1, 2, -3});
  ajuster(matrices[0], {2, 0.5, 3});
  ajusterUniform(matrices[0], 4);
  // A zero in the first pivot place forces the row exchange.
  matrices[1] = Matrix4{{0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 1, 5}};
  // Rows of very different size: the scaled pivot choice matters.
  matrices[2] = Matrix4{{1e-8, 1, 0, 0, 1, 1e4, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1}};
  for (const Matrix4& original : matrices) {
    Matrix4 inverse, product;
    invert(original, inverse);
    multiply(inverse, original, product);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column)
        EXPECT_NEAR(product.at(row, column), row == column ? 1 : 0, 1e-9) << row << "," << column;
  }
}

TEST(Invert, WritesOverItsInput) {
  Matrix4 matrix;
  deplacer(matrix, {1, 2, 3});
  invert(matrix, matrix);
  expectPoint(moved(matrix, {1, 2, 3}), {0, 0, 0});
}

class InvertStop : public scenetesting::SceneTest {};

TEST_F(InvertStop, SingularMatricesStopWithTheInternalError) {
  Matrix4 zeroRow;
  zeroRow.at(2, 2) = 0;
  Matrix4 dependentRows{{1, 2, 0, 0, 2, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  Matrix4 flattened;
  ajuster(flattened, {1, 0, 1});
  for (const Matrix4& singular : {zeroRow, dependentRows, flattened}) {
    std::string transcript;
    Matrix4 out;
    int status = scenetesting::stopStatus([&] { invert(singular, out); }, transcript);
    EXPECT_EQ(status, kExitFatalStop);
    EXPECT_NE(transcript.find("S T O P !\nErreur fatale interne. Processus interrompu."), std::string::npos)
        << transcript;
    // The stop of the render phase: no key-press bar, the preview may still be on.
    EXPECT_EQ(transcript.find("APPUYEZ"), std::string::npos);
  }
}

}  // namespace

}  // namespace renderer
