/*
 * These tests pin the scene math bit for bit. They cover the sine and cosine tables, stepped in
 * pi/2048, and row-vector transforms, where a point multiplies the matrix from the left and
 * translation sits in row four. They also cover matrix products summed with a 64-bit mantissa, the
 * rigid inverse and 3-by-3 determinants. Many checks compare floats exactly, because results must
 * follow the x87's rounding and not merely come close.
 */
#include "scene/KXMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Exact comparison that reports the failing row and column counting from 1.
void ExpectMatrixEq(const TMatrix4& A, const TMatrix4& B) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(A.M[i][j], B.M[i][j]) << "row " << i + 1 << " column " << j + 1;
}

void ExpectMatrixNear(const TMatrix4& A, const TMatrix4& B, float Tolerance) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(A.M[i][j], B.M[i][j], Tolerance) << "row " << i + 1 << " column " << j + 1;
}

// Row vectors carry the translation in row four.
TMatrix4 Translation(float X, float Y, float Z) {
  TMatrix4 m = IdentityMatrix;
  m.M[3][0] = X;
  m.M[3][1] = Y;
  m.M[3][2] = Z;
  return m;
}

// About Z by 90 degrees for row vectors: (1, 0, 0) turns into (0, 1, 0).
const TMatrix4 kTurnZ = {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// M[r][c] = 4r + c + 1: every entry different, so a swapped index shows.
const TMatrix4 kCounting = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};

}  // namespace

TEST(TrigTables, AreBuiltAtStartUpWithTheFpusRoundedValues) {
  // The step is pi/2048, so index 1024 is a quarter turn and 2048 a half turn.
  EXPECT_EQ(SinTable[0], 0.0f);
  EXPECT_EQ(CosTable[0], 1.0f);
  EXPECT_EQ(SinTable[1024], 1.0f);
  // pi in 64 mantissa bits is a little above pi, so cos(pi / 2) and sin(pi) come
  // out tiny and negative: the x87 gives exactly -2^-65 and -2^-64.
  EXPECT_EQ(CosTable[1024], -0x1p-65f);
  EXPECT_EQ(SinTable[2048], -0x1p-64f);
  // CosNegSin holds (cos, -sin) and NegSinCos (-sin, cos), so at a quarter turn they carry that
  // tiny negative cosine, not zero.
  EXPECT_EQ(CosNegSinTable[1024].X, CosTable[1024]);
  EXPECT_EQ(CosNegSinTable[1024].Y, -1.0f);
  EXPECT_EQ(NegSinCosTable[1024].X, -1.0f);
  EXPECT_EQ(NegSinCosTable[1024].Y, CosTable[1024]);
}

TEST(TrigTables, EveryEntryIsTheAngleOfItsStep) {
  for (int i = 0; i < TrigSteps; ++i) {
    SCOPED_TRACE(i);
    // A tolerance of 1e-7 is about one float step near 1, so every entry must be correctly rounded
    // or very nearly.
    const double a = i * 3.14159265358979323846 / 2048;
    const float s = SinTable[i], c = CosTable[i];
    ASSERT_NEAR(s, std::sin(a), 1e-7);
    ASSERT_NEAR(c, std::cos(a), 1e-7);
    // The paired tables must hold bit-identical copies of the same two values, only swapped or
    // negated.
    ASSERT_EQ(SinCosTable[i].X, s);
    ASSERT_EQ(SinCosTable[i].Y, c);
    ASSERT_EQ(CosSinTable[i].X, c);
    ASSERT_EQ(CosSinTable[i].Y, s);
    ASSERT_EQ(CosNegSinTable[i].X, c);
    ASSERT_EQ(CosNegSinTable[i].Y, -s);
    ASSERT_EQ(NegSinCosTable[i].X, -s);
    ASSERT_EQ(NegSinCosTable[i].Y, c);
  }
}

TEST(ProjectVector4, LeavesOutAloneForWZeroAndMultipliesByTheRoundedReciprocal) {
  TVector4 out = {7, 8, 9, 10};
  // With W zero there is no division at all; every component of out keeps its earlier value.
  ProjectVector4({2, 4, 6, 0}, out);
  EXPECT_EQ(out.X, 7);
  EXPECT_EQ(out.Y, 8);
  EXPECT_EQ(out.Z, 9);
  EXPECT_EQ(out.W, 10);

  // Out W becomes the reciprocal of W, and X, Y and Z are multiplied by it: 2, 4, 6 times 0.5.
  ProjectVector4({2, 4, 6, 2}, out);
  EXPECT_EQ(out.X, 1);
  EXPECT_EQ(out.Y, 2);
  EXPECT_EQ(out.Z, 3);
  EXPECT_EQ(out.W, 0.5f);

  // 5 x float(1/3) rounds to 1.66666675, where 5 / 3 would give 1.66666663.
  ProjectVector4({5, 0, 0, 3}, out);
  EXPECT_EQ(out.W, 0.333333343f);
  EXPECT_EQ(out.X, 1.66666675f);
}

TEST(TransformVector4, MultipliesTheRowVectorFromTheLeft) {
  // Each result is the row vector times a column: X = 1·1 + 2·5 + 3·9 + 4·13 = 90, and so on up to
  // 120.
  TVector4 r = TransformVector4({1, 2, 3, 4}, kCounting);
  EXPECT_EQ(r.X, 90);
  EXPECT_EQ(r.Y, 100);
  EXPECT_EQ(r.Z, 110);
  EXPECT_EQ(r.W, 120);
}

TEST(TransformPoint, AddsRowFourAndIgnoresColumnFour) {
  // The point is taken with W 1: X = 1·1 + 10, Y = 2·2 + 20, Z = 3·3 + 30; the 7s and the 5 of
  // column four are never read.
  TMatrix4 m = {{{1, 0, 0, 7}, {0, 2, 0, 7}, {0, 0, 3, 7}, {10, 20, 30, 5}}};
  TVector3 r = TransformPoint({1, 2, 3}, m);
  EXPECT_EQ(r.X, 11);
  EXPECT_EQ(r.Y, 24);
  EXPECT_EQ(r.Z, 39);
}

TEST(MultiplyMatrix, IdentityOnEitherSideGivesTheMatrixExactly) {
  TMatrix4 m = kCounting;
  // A 0.1 and a tiny negative value would change under any extra rounding or flushing, so exact
  // equality shows identity products copy entries unchanged.
  m.M[1][2] = 0.1f;
  m.M[3][0] = -1e-30f;
  ExpectMatrixEq(MultiplyMatrix(IdentityMatrix, m), m);
  ExpectMatrixEq(MultiplyMatrix(m, IdentityMatrix), m);
}

TEST(MultiplyMatrix, LeftFactorAppliesFirst) {
  // Move along X, then turn: the origin ends on the Y axis.
  TVector3 p = TransformPoint({0, 0, 0}, MultiplyMatrix(Translation(1, 0, 0), kTurnZ));
  // The origin first moves to (1, 0, 0), then the turn carries it to (0, 1, 0).
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Y, 1);
  EXPECT_EQ(p.Z, 0);
}

TEST(MultiplyMatrix, SumsInExtendedPrecision) {
  // 2^60 + 1 - 2^60: a double (53 bits) or float loses the 1, 64 mantissa bits keep it.
  TMatrix4 a = {{{0x1p30f, 1, -0x1p30f, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  TMatrix4 b = {{{0x1p30f, 0, 0, 0}, {1, 1, 0, 0}, {0x1p30f, 0, 1, 0}, {0, 0, 0, 1}}};
  // Entry [0][0] is 2^30·2^30 + 1·1 − 2^30·2^30; it comes out 1 only if the running sum holds 61
  // significant bits.
  EXPECT_EQ(MultiplyMatrix(a, b).M[0][0], 1.0f);
}

TEST(InverseRigid, UndoesTranslationAndRotation) {
  TMatrix4 shift = Translation(5, -2, 7);
  // The expected result has the identity's 0 there, so copying that 9 would fail the exact
  // comparison.
  shift.M[0][3] = 9;  // column 4 of rows 1 to 3 is not carried over
  ExpectMatrixEq(InverseRigid(shift), Translation(-5, 2, -7));

  TMatrix4 turnThenShift = kTurnZ;
  turnThenShift.M[3][0] = 3;
  turnThenShift.M[3][1] = -4;
  turnThenShift.M[3][2] = 0.5f;
  // Both orders are checked; the tolerance allows for rounding in the products.
  ExpectMatrixNear(MultiplyMatrix(turnThenShift, InverseRigid(turnThenShift)), IdentityMatrix, 1e-6f);
  ExpectMatrixNear(MultiplyMatrix(InverseRigid(turnThenShift), turnThenShift), IdentityMatrix, 1e-6f);
}

TEST(Determinant3, ExpandsAlongTheFirstRow) {
  EXPECT_EQ(Determinant3(Matrix4To3(IdentityMatrix)), 1.0f);
  // Every term of the expansion counts, each with a different value:
  // 2 (3 5 - 1 2) - (-1) (1 5 - 4 2) + 3 (1 1 - 4 3) = 26 - 3 - 33.
  TMatrix4 m = kCounting;
  // Only the upper 3-by-3 block is overwritten; the rest of kCounting stays, so Matrix4To3 must
  // drop row and column four.
  m.M[0][0] = 2, m.M[0][1] = -1, m.M[0][2] = 3;
  m.M[1][0] = 1, m.M[1][1] = 3, m.M[1][2] = 2;
  m.M[2][0] = 4, m.M[2][1] = 1, m.M[2][2] = 5;
  TMatrix3 upper = Matrix4To3(m);
  // M[2][1] keeps the value 1 set at row 2, column 1, so the block is copied without transposing.
  EXPECT_EQ(upper.M[2][1], 1);
  EXPECT_EQ(Determinant3(upper), -10.0f);
}

TEST(Vector3To4, SetsWToOne) {
  // AddVector3 gives (1.5, 0, 13); the conversion keeps those and adds W 1.
  TVector4 v = Vector3To4(AddVector3({1, 2, 3}, {0.5f, -2, 10}));
  EXPECT_EQ(v.X, 1.5f);
  EXPECT_EQ(v.Y, 0);
  EXPECT_EQ(v.Z, 13);
  EXPECT_EQ(v.W, 1);
}
