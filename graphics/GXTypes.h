// Plain values the graphics engine shares between its portable core and its
// Direct3D side. They carry Direct3D's numbers (a D3DCOLOR, a D3DFORMAT, a
// locked rectangle) without including any platform header.
#pragma once
#include <cstdint>

// A 32-bit colour: alpha in bits 31-24, then red, green and blue.
using TGXColor = uint32_t;
// A Direct3D pixel format number (D3DFORMAT).
using TGXFormat = uint32_t;
// A Direct3D result code (HRESULT): 0 success, top bit set for failures, 1 the engine's own.
using TGXResult = int32_t;

// The D3DFORMAT values the engine names.
enum : TGXFormat {
  GXFMT_UNKNOWN = 0,
  GXFMT_R8G8B8 = 20, GXFMT_A8R8G8B8 = 21, GXFMT_X8R8G8B8 = 22, GXFMT_R5G6B5 = 23,
  GXFMT_X1R5G5B5 = 24, GXFMT_A1R5G5B5 = 25, GXFMT_A4R4G4B4 = 26, GXFMT_R3G3B2 = 27,
  GXFMT_A8 = 28, GXFMT_A8R3G3B2 = 29, GXFMT_X4R4G4B4 = 30,
  GXFMT_A8P8 = 40, GXFMT_P8 = 41,
  GXFMT_L8 = 50, GXFMT_A8L8 = 51, GXFMT_A4L4 = 52,
  GXFMT_V8U8 = 60, GXFMT_L6V5U5 = 61, GXFMT_X8L8V8U8 = 62, GXFMT_Q8W8V8U8 = 63, GXFMT_V16U16 = 64,
  GXFMT_D16_LOCKABLE = 70, GXFMT_D32 = 71, GXFMT_D15S1 = 73, GXFMT_D24S8 = 75,
  GXFMT_D24X8 = 77, GXFMT_D24X4S4 = 79, GXFMT_D16 = 80,
  GXFMT_VERTEXDATA = 100, GXFMT_INDEX16 = 101, GXFMT_INDEX32 = 102,
};

// A locked area of a surface (as D3DLOCKED_RECT): bytes from one row to the next,
// and the address of the area's top-left pixel.
struct TGXLockedArea {
  int32_t Pitch;
  void* Bits;
};

// A rectangle in pixels (as RECT).
struct TGXRect {
  int32_t Left, Top, Right, Bottom;
};
