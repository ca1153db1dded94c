// A texture of the engine: one Direct3D 9 texture with what it takes to create it
// on the current device (preferred formats, usage, pool, levels), to write its
// pixels, and to bring it back after the device component makes a new device
// (where its pixels came from, and a 32-bit BMP copy of pixels made in memory).
// It registers with the device component when created and unregisters when
// freed; the component calls its release and rebuild handlers around a device
// change. Failures go through CheckError; nothing here raises but the debug log.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GXComRef.h"
#include "graphics/GXQuoxa.h"
#include "graphics/GXResourceDesc.h"
#include "graphics/GXTypes.h"
#include "rtl/MemoryStream.h"

// Where a texture's pixels came from; decides what a rebuild does.
enum TGXTextureSource : uint8_t {
  gxsNone,     // never sized: a rebuild makes an empty surface of the stored size
  gxsFile,     // a BMP file: reloaded
  gxsArchive,  // an entry of an ORX archive: reloaded
  gxsMemory,   // made in memory: restored from the backup
};

class TGXTexture;

// The per-pixel routine of ProcessPixels: returns the new pixel value.
using TGXPixelFunc = uint32_t (*)(TGXTexture* Texture, uint32_t Pixel, int32_t X, int32_t Y, void* Data);

// The formats every texture of the saver is created with, in order of preference.
extern const std::vector<D3DFORMAT> GXAlphaFormats;

// The smallest power of two not below N, at least 1. Sizes above 2^31 give 2^31,
// the largest power of two a 32-bit side can have.
uint32_t NextPowerOfTwo(uint32_t N);

class TGXTexture : public TGXResourceOwner {
public:
  TGXTexture(TGXQuoxa* Quoxa, const std::vector<D3DFORMAT>& Formats, DWORD Usage, D3DPOOL Pool, UINT Levels,
             const std::string& Name);
  // A failure of the log while the texture goes ends the program (RunWithoutEscape).
  ~TGXTexture() override;
  TGXTexture(const TGXTexture&) = delete;
  TGXTexture& operator=(const TGXTexture&) = delete;
  std::string ClassName() const override { return "TGXTexture"; }

  // A new surface, filled with FillColor unless in the default pool, for an image
  // of this size; the sides grow as the device requires.
  void SetSize(uint32_t Width, uint32_t Height);
  // Locks Rect of a level (right and bottom exclusive). False, with Locked left as
  // it was, when there is no surface or the lock failed (both reported).
  bool LockRect(UINT Level, const TGXRect& Rect, DWORD Flags, D3DLOCKED_RECT& Locked);
  // Unlocks what the last LockRect locked; nothing without a surface.
  void UnlockRect();
  // Calls Func for every pixel of Rect, row by row, and stores what it returns.
  void ProcessPixels(const TGXRect& Rect, TGXPixelFunc Func, void* Data);
  void FillRect(const TGXRect& Rect, TGXColor Color, bool KeepAlpha);
  // Pixels of Rect with the key's red, green and blue become transparent, all
  // others opaque.
  void SetColorKey(const TGXRect& Rect, TGXColor Color);
  // The largest image the device takes each way, once SetSize has grown its
  // sides as the device requires; 0 when it cannot say.
  void GetMaxSize(uint32_t& MaxWidth, uint32_t& MaxHeight);
  D3DFORMAT ChooseFormat();
  void CreateSurface(uint32_t Width, uint32_t Height);

  // A BMP file (ArchiveName empty) or the entry FileName of the ORX archive ArchiveName.
  void LoadBMP(const std::string& FileName, const std::string& ArchiveName);
  // A BMP at the stream's position (which every caller has at 0); the caller keeps it.
  void LoadBMPFromStream(TStream& Stream);
  // Anything that saves itself to a stream as a BMP file (a decoded picture).
  template <class TBitmap>
  void LoadFromBitmap(TBitmap& Bitmap) {
    LoadFromBitmapWriter([&Bitmap](TStream& Stream) { Bitmap.SaveToStream(Stream); });
  }
  void LoadFromBitmapWriter(const std::function<void(TStream&)>& SaveBitmap);
  // Appends the image as a 32-bit BMP, bottom row first.
  void SaveToBMPStream(TStream& Stream);
  void BackupPixels();

  // The registry's handlers.
  void ReleaseSurface();
  void RestoreSurface();
  void LoseDefaultSurface();
  void ResetDefaultSurface();

  int32_t ID = 0;
  std::string Name;
  TGXQuoxa* Quoxa;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  std::vector<D3DFORMAT> Formats;
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t SurfaceWidth = 0;
  uint32_t SurfaceHeight = 0;
  float UMax = 0.0f;
  float VMax = 0.0f;
  TGXComRef<IDirect3DTexture9> D3DTexture;
  DWORD Usage;
  D3DPOOL Pool;
  TGXColor FillColor = 0;
  D3DLOCKED_RECT LockedRect{};
  UINT LockedLevel = 0;
  uint32_t BytesPerPixel = 0;
  UINT Levels;
  bool Restorable;
  TGXTextureSource ContentSource = gxsNone;
  std::string SourceFile;
  std::string SourceArchive;
  std::string SourceID;
  std::unique_ptr<TMemoryStream> Backup;
  bool Restoring = false;

private:
  // The image size from the BMP at the stream's position, or the size the texture
  // has when the stream holds no BMP; a header too short, or of a picture this
  // device cannot hold, raises EReadError.
  void SizeFromHeader(TStream& Stream);
  bool GetCaps(D3DCAPS9& Caps);
  // The pixel at (X, Y) of the locked area; nothing is read or written when
  // BytesPerPixel is 0.
  uint8_t* PixelAt(const D3DLOCKED_RECT& Locked, int32_t X, int32_t Y) const;
};
