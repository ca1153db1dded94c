#include "scene/KXMath.h"

#include <cmath>

float SinTable[TrigSteps];
float CosTable[TrigSteps];
TVector2 SinCosTable[TrigSteps];
TVector2 CosSinTable[TrigSteps];
TVector2 CosNegSinTable[TrigSteps];
TVector2 NegSinCosTable[TrigSteps];

namespace {

// The x87's 80-bit format on every tree we build (g++ and mingw-w64, 32 and
// 64 bit); SSE arithmetic would round differently.
using TExtended = long double;
static_assert(sizeof(TExtended) >= 10, "extended precision needs the x87 format");

// pi as the x87 loads it (fldpi): the 64-bit mantissa rounded to nearest.
constexpr TExtended kPi = 3.14159265358979323846264338327950288L;

// The x87's own fsin and fcos, not the C library's: they reduce the argument with
// the unit's internal pi, which decides the tiny values at multiples of pi / 2.
TExtended FpuSin(TExtended A) {
#if defined(__i386__) || defined(__x86_64__)
  TExtended r;
  __asm__("fsin" : "=t"(r) : "0"(A));
  return r;
#else
  return std::sin(A);
#endif
}

TExtended FpuCos(TExtended A) {
#if defined(__i386__) || defined(__x86_64__)
  TExtended r;
  __asm__("fcos" : "=t"(r) : "0"(A));
  return r;
#else
  return std::cos(A);
#endif
}

// Row vector V times column C of M, V having N components.
template <int N>
TExtended RowTimesColumn(const float (&V)[N], const TMatrix4& M, int C) {
  TExtended sum = TExtended(V[0]) * M.M[0][C];
  for (int k = 1; k < N; ++k) sum += TExtended(V[k]) * M.M[k][C];
  return sum;
}

[[maybe_unused]] const bool kTrigTablesBuilt = (BuildTrigTables(), true);

}  // namespace

TVector2 MakeVector2(float X, float Y) { return {X, Y}; }

TVector3 MakeVector3(float X, float Y, float Z) { return {X, Y, Z}; }

TVector4 Vector3To4(const TVector3& V) { return {V.X, V.Y, V.Z, 1}; }

TMatrix3 Matrix4To3(const TMatrix4& M) {
  TMatrix3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.M[i][j] = M.M[i][j];
  return r;
}

TVector3 AddVector3(const TVector3& A, const TVector3& B) {
  return {float(TExtended(A.X) + B.X), float(TExtended(A.Y) + B.Y), float(TExtended(A.Z) + B.Z)};
}

void ProjectVector4(const TVector4& V, TVector4& Out) {
  if (V.W == 0) return;
  const float w = float(1 / TExtended(V.W));
  const float x = float(TExtended(V.X) * w), y = float(TExtended(V.Y) * w), z = float(TExtended(V.Z) * w);
  Out = {x, y, z, w};
}

TVector4 TransformVector4(const TVector4& V, const TMatrix4& M) {
  const float v[4] = {V.X, V.Y, V.Z, V.W};
  TVector4 r;
  r.X = float(RowTimesColumn(v, M, 0));
  r.Y = float(RowTimesColumn(v, M, 1));
  r.Z = float(RowTimesColumn(v, M, 2));
  r.W = float(RowTimesColumn(v, M, 3));
  return r;
}

TVector3 TransformPoint(const TVector3& V, const TMatrix4& M) {
  const float v[3] = {V.X, V.Y, V.Z};
  TVector3 r;
  r.X = float(RowTimesColumn(v, M, 0) + M.M[3][0]);
  r.Y = float(RowTimesColumn(v, M, 1) + M.M[3][1]);
  r.Z = float(RowTimesColumn(v, M, 2) + M.M[3][2]);
  return r;
}

TMatrix4 InverseRigid(const TMatrix4& M) {
  TMatrix4 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.M[i][j] = M.M[j][i];
    r.M[i][3] = 0;
    // -(row i of the rotation . the translation)
    TExtended dot = TExtended(M.M[i][0]) * M.M[3][0] + TExtended(M.M[i][1]) * M.M[3][1] +
                    TExtended(M.M[i][2]) * M.M[3][2];
    r.M[3][i] = float(-dot);
  }
  r.M[3][3] = 1;
  return r;
}

TMatrix4 MultiplyMatrix(const TMatrix4& A, const TMatrix4& B) {
  TMatrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.M[i][j] = float(RowTimesColumn(A.M[i], B, j));
  return r;
}

float Determinant3(const TMatrix3& M) {
  using E = TExtended;
  const float(&m)[3][3] = M.M;
  E d = E(m[0][0]) * (E(m[1][1]) * m[2][2] - E(m[2][1]) * m[1][2]) -
        E(m[0][1]) * (E(m[1][0]) * m[2][2] - E(m[2][0]) * m[1][2]) +
        E(m[0][2]) * (E(m[1][0]) * m[2][1] - E(m[2][0]) * m[1][1]);
  return float(d);
}

void BuildTrigTables() {
  for (int i = 0; i < TrigSteps; ++i) {
    const TExtended a = TExtended(float(i)) / 2048 * kPi;
    const float s = float(FpuSin(a));
    const float c = float(FpuCos(a));
    SinTable[i] = s;
    CosTable[i] = c;
    SinCosTable[i] = {s, c};
    CosSinTable[i] = {c, s};
    CosNegSinTable[i] = {c, -s};
    NegSinCosTable[i] = {-s, c};
  }
}
