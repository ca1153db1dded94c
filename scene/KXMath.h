// Vector and matrix records of the graphics libraries, the few routines the scene
// needs on them, and the trigonometric tables built once at start-up.
// Portable; depends on nothing. Sums and products are formed in the x87's
// extended precision and each stored component is rounded once to a float, so
// every build computes the same results.
#pragma once

struct TVector2 {
  float X, Y;
};

struct TVector3 {
  float X, Y, Z;
};

struct TVector4 {
  float X, Y, Z, W;
};

// M[r][c] is row r + 1, column c + 1.
struct TMatrix3 {
  float M[3][3];
};

// For row vectors (a point is multiplied on the left; the translation is row 4):
// the memory layout of D3DMATRIX, handed to the device unchanged.
struct TMatrix4 {
  float M[4][4];
};

static_assert(sizeof(TMatrix4) == 64, "TMatrix4 must match D3DMATRIX");

inline constexpr TMatrix4 IdentityMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// One full turn in TrigSteps steps: entry i is for the angle i x pi / 2048.
constexpr int TrigSteps = 4096;
extern float SinTable[TrigSteps];
extern float CosTable[TrigSteps];
extern TVector2 SinCosTable[TrigSteps];     // (sin, cos)
extern TVector2 CosSinTable[TrigSteps];     // (cos, sin)
extern TVector2 CosNegSinTable[TrigSteps];  // (cos, -sin)
extern TVector2 NegSinCosTable[TrigSteps];  // (-sin, cos)

TVector2 MakeVector2(float X, float Y);
TVector3 MakeVector3(float X, float Y, float Z);
// (V.X, V.Y, V.Z, 1).
TVector4 Vector3To4(const TVector3& V);
// The upper-left three rows and columns.
TMatrix3 Matrix4To3(const TMatrix4& M);
TVector3 AddVector3(const TVector3& A, const TVector3& B);
// Leaves Out as it is when V.W is 0; otherwise multiplies by the reciprocal of
// V.W, rounded to a float first, and stores that reciprocal as Out.W.
void ProjectVector4(const TVector4& V, TVector4& Out);
// V x M.
TVector4 TransformVector4(const TVector4& V, const TMatrix4& M);
// The point V (W taken as 1) times M, without division by the resulting W.
TVector3 TransformPoint(const TVector3& V, const TMatrix4& M);
// Inverse of a rotation followed by a translation; scale or shear is not undone.
TMatrix4 InverseRigid(const TMatrix4& M);
// A x B: with row vectors, V x (A x B) applies A first.
TMatrix4 MultiplyMatrix(const TMatrix4& A, const TMatrix4& B);
// Expansion along the first row.
float Determinant3(const TMatrix3& M);
// Fills the six tables; run once by this module's start-up.
void BuildTrigTables();
