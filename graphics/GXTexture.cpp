// Textures: creation, format choice, sizing, locking, pixel walks, fills and
// colour keys; loading from BMP files, archive entries, streams and bitmaps; the
// backup of pixels made in memory and the release / rebuild handlers.
#include "graphics/GXTexture.h"

#include <algorithm>
#include <cstring>

#include "archive/OrvArc.h"
#include "graphics/GXBmpHeader.h"
#include "graphics/GXBmpTexture.h"
#include "graphics/GXDebugLog.h"
#include "graphics/GXFormat.h"
#include "graphics/GXNames.h"
#include "graphics/GXPixelFormat.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/LittleEndian.h"

// ChooseFormat takes the first of these that the device accepts, so a texture gets 8-bit alpha
// where it can, then 4-bit, then 1-bit.
const std::vector<D3DFORMAT> GXAlphaFormats = {D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5};

namespace {

const char* const kReleaseFailed = "テクスチャの解放に失敗しました";
// Appended to the file name, or to "entry ＠ archive", to form the message of a failed load.
const char* const kReadError = "からの、読み込みエラー";
const char* const kStreamReadError = "ストリームからの、読み込みエラー";

// SizeFromHeader reads exactly this many bytes, and SaveToBMPStream writes it as the offset of the
// pixel data.
constexpr uint32_t kHeadersSize = GXBmpFileHeaderSize + GXBmpInfoHeaderSize;

// Little-endian: the bytes 0x34, 0x12 with Bytes 2 give 0x1234, and Bytes 0 gives 0.
uint32_t ReadPixel(const uint8_t* P, uint32_t Bytes) {
  uint32_t V = 0;
  for (uint32_t i = 0; i < Bytes; ++i) V |= uint32_t(P[i]) << (8 * i);
  return V;
}
// Low byte first: V 0x00FF8040 with Bytes 3 writes 0x40, 0x80, 0xFF, and the top byte is dropped.
void WritePixel(uint8_t* P, uint32_t Bytes, uint32_t V) {
  for (uint32_t i = 0; i < Bytes; ++i) P[i] = uint8_t(V >> (8 * i));
}

// The key arrives with alpha cleared and so does the pixel's colour, so alpha never affects the
// match: pixel 0x80FF00FF against key 0x00FF00FF stays at alpha 0, while 0x80123456 becomes
// 0xFF123456.
uint32_t ColorKeyPixel(TGXTexture* Texture, uint32_t Pixel, int32_t, int32_t, void* Data) {
  const TGXColor Key = *static_cast<const TGXColor*>(Data);
  TGXColor C = PixelToARGB(Pixel, Texture->Format) & 0x00FFFFFF;
  if (C != Key) C |= 0xFF000000;
  return ARGBToPixel(C, Texture->Format);
}

// Runs Load; any failure but the debug log's own is reported with Message.
template <class F>
void Guarded(const std::string& Message, F Load) {
  // Any other exception, EReadError from SizeFromHeader included, becomes one CheckError with the
  // caller's message and skips the rest of Load. When CheckError returns, the caller carries on as
  // if the load had ended.
  try {
    Load();
  } catch (const EInOutError&) {
    throw;
  } catch (...) {
    CheckError(1, Message);
  }
}

}  // namespace

// 0 gives 1, 300 gives 512 and 512 stays 512. Above 2^31 the doubling would wrap P to 0 and never
// end, so such sizes stop at the cap.
uint32_t NextPowerOfTwo(uint32_t N) {
  constexpr uint32_t Largest = 0x80000000u;
  if (N > Largest) return Largest;
  uint32_t P = 1;
  while (P < N) P <<= 1;
  return P;
}

// ---------------------------------------------------------------- creation

TGXTexture::TGXTexture(TGXQuoxa* AQuoxa, const std::vector<D3DFORMAT>& AFormats, DWORD AUsage, D3DPOOL APool,
                       UINT ALevels, const std::string& AName)
    : Quoxa(AQuoxa), Formats(AFormats), Usage(AUsage), Pool(APool), Levels(ALevels),
      Restorable(APool != D3DPOOL_DEFAULT) {
  // The four handlers capture this, so the entry must be removed before the object goes, which the
  // destructor does; the ID returned here is how it finds the entry.
  ID = Quoxa->RegisterResource(
      this, AName, [this] { ReleaseSurface(); }, [this] { RestoreSurface(); }, [this] { LoseDefaultSurface(); },
      [this] { ResetDefaultSurface(); });
  Name = AName;
}

TGXTexture::~TGXTexture() {
  // The texture and the backup go before the entry is unregistered, so no handler of this object
  // can run after that.
  RunWithoutEscape([this] {
    WriteDetailedLog("テクスチャオブジェクトを解放します");
    if (D3DTexture) CheckError(TGXResult(D3DTexture.Release()), kReleaseFailed);
    Backup.reset();
    Quoxa->UnregisterResource(ID);
  });
}

bool TGXTexture::GetCaps(D3DCAPS9& Caps) {
  // Zeroed first: with no Direct3D object or a failed query, every maximum is 0 and no caps bit is
  // set. SetSize then logs any size as too large, and SizeFromHeader refuses any BMP with a side
  // above 0.
  Caps = D3DCAPS9{};
  return Quoxa->Direct3D && SUCCEEDED(Quoxa->Direct3D->GetDeviceCaps(Quoxa->Adapter, Quoxa->DeviceType, &Caps));
}

void TGXTexture::GetMaxSize(uint32_t& MaxWidth, uint32_t& MaxHeight) {
  D3DCAPS9 Caps;
  GetCaps(Caps);
  MaxWidth = Caps.MaxTextureWidth;
  MaxHeight = Caps.MaxTextureHeight;
  if (Caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) MaxWidth = MaxHeight = std::min(MaxWidth, MaxHeight);
  // With maxima of 3000, POW2 gives NextPowerOfTwo(3000) = 4096, which is above 3000, so the
  // answer is 2048. A maximum of 4096 stays 4096. Square-only first brings 4096 x 2048 down to
  // 2048 x 2048.
  if (Caps.TextureCaps & D3DPTEXTURECAPS_POW2) {
    // A side that SetSize grows to the next power of two must still fit.
    if (NextPowerOfTwo(MaxWidth) > MaxWidth) MaxWidth = NextPowerOfTwo(MaxWidth) / 2;
    if (NextPowerOfTwo(MaxHeight) > MaxHeight) MaxHeight = NextPowerOfTwo(MaxHeight) / 2;
  }
}

D3DFORMAT TGXTexture::ChooseFormat() {
  D3DSURFACE_DESC Desc{};
  // The back buffer's format is the adapter format CheckDeviceFormat is asked about. With no back
  // buffer it stays D3DFMT_UNKNOWN, which is also what is returned when no candidate passes.
  if (IDirect3DSurface9* Back = Quoxa->GetBackBuffer(0)) Back->GetDesc(&Desc);
  if (Quoxa->Direct3D)
    for (D3DFORMAT Candidate : Formats)
      if (Quoxa->Direct3D->CheckDeviceFormat(Quoxa->Adapter, Quoxa->DeviceType, Desc.Format, Usage, D3DRTYPE_TEXTURE,
                                             Candidate) == D3D_OK)
        return Candidate;
  return Desc.Format;
}

void TGXTexture::CreateSurface(uint32_t W, uint32_t H) {
  // The old texture goes first, so a failed creation leaves the texture with none.
  if (D3DTexture) {
    WriteDetailedLog("テクスチャの再生成に伴い、以前のテクスチャを解放します");
    CheckError(TGXResult(D3DTexture.Release()), kReleaseFailed);
  }
  Format = ChooseFormat();
  WriteDetailedLog(GXFormat("使用されるフォーマットは %s です", FormatName(Format).c_str()));
  const char* const CreateFailed = "テクスチャの生成に失敗しました";
  if (Quoxa->Device) {
    CheckError(Quoxa->Device->CreateTexture(W, H, Levels, Usage, Format, Pool, D3DTexture.Put(), nullptr),
               CreateFailed);
    // 1048576 bytes make one megabyte.
    WriteDetailedLog(GXFormat("残りテクスチャ容量は、約%.2fメガです",
                              double(Quoxa->Device->GetAvailableTextureMem()) / 1048576.0));
  } else {
    // No device to create it on (its creation failed without ending the program).
    CheckError(1, CreateFailed);
  }
  // For example, A8R8G8B8 gives 4 bytes and A4R4G4B4 gives 2.
  BytesPerPixel = FormatBits(Format) / 8;
}

void TGXTexture::SetSize(uint32_t W, uint32_t H) {
  Width = W;
  Height = H;
  D3DCAPS9 Caps;
  GetCaps(Caps);
  // Only logged: creation is still tried at the requested size.
  if (W > Caps.MaxTextureWidth || H > Caps.MaxTextureHeight)
    WriteDetailedLog(GXFormat("要求されたテクスチャのサイズは大きすぎます。%d x %d 以内にして下さい",
                              int(Caps.MaxTextureWidth), int(Caps.MaxTextureHeight)));
  // A texture has at least one pixel each way; an empty image covers none of it.
  uint32_t SW = std::max<uint32_t>(W, 1);
  uint32_t SH = std::max<uint32_t>(H, 1);
  // Example: 300 x 200 gives a 512 x 256 surface with POW2 alone. Square-only first makes it 300 x
  // 300, so POW2 then gives 512 x 512. UMax 300/512 ≈ 0.586 and VMax 200/256 = 0.78125 are the
  // part of the surface the image covers. A side of 0 makes a surface of 1 with UMax 0.
  if (Caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) SW = SH = std::max(SW, SH);
  if (Caps.TextureCaps & D3DPTEXTURECAPS_POW2) {
    SW = NextPowerOfTwo(SW);
    SH = NextPowerOfTwo(SH);
  }
  SurfaceWidth = SW;
  SurfaceHeight = SH;
  UMax = float(double(W) / double(SW));
  VMax = float(double(H) / double(SH));
  CreateSurface(SW, SH);
  // FillRect locks the surface, which Direct3D 9 does not allow for a default-pool texture without
  // dynamic usage.
  if (Pool != D3DPOOL_DEFAULT) FillRect({0, 0, int32_t(SW), int32_t(SH)}, FillColor, false);
  // Each reload in RestoreSurface goes through SetSize. In the memory case the backup is the very
  // stream being read, so dropping it here would pull it from under the read. Outside a rebuild, a
  // new size drops the old backup and marks the contents as made in memory.
  if (!Restoring) {
    Backup.reset();
    ContentSource = gxsMemory;
  }
}

// ---------------------------------------------------------------- pixels

bool TGXTexture::LockRect(UINT Level, const TGXRect& Rect, DWORD Flags, D3DLOCKED_RECT& Locked) {
  // A writable lock marks the contents as changed in memory, so the next release backs them up
  // instead of reloading a file. This happens before the surface check, so even a failed lock
  // marks them; a texture never sized stays gxsNone.
  if (!(Flags & D3DLOCK_READONLY) && ContentSource != gxsNone) ContentSource = gxsMemory;
  if (!D3DTexture) {
    CheckError(1, "テクスチャが確保されていません。LockRectの前にSetSizeするか、BMPを読み込んでください");
    return false;
  }
  LockedLevel = Level;
  const RECT R{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  D3DLOCKED_RECT Area{};
  // A call that succeeds but gives no bits also counts as a failure, without a report.
  if (CheckError(D3DTexture->LockRect(Level, &Area, &R, Flags), "LockRectに失敗しました") != 0 || !Area.pBits)
    return false;
  // One lock is tracked: UnlockRect uses the level stored here.
  LockedRect = Area;
  Locked = LockedRect;
  return true;
}

void TGXTexture::UnlockRect() {
  if (!D3DTexture) return;
  CheckError(D3DTexture->UnlockRect(LockedLevel), "アンロックに失敗しました");
}

uint8_t* TGXTexture::PixelAt(const D3DLOCKED_RECT& Locked, int32_t X, int32_t Y) const {
  // Direct3D points pBits at the rectangle's top-left corner, so X and Y are relative to it.
  // Example: with Pitch 2048 and 4 bytes per pixel, (3, 2) is 2*2048 + 12 = 4108 bytes in.
  return static_cast<uint8_t*>(Locked.pBits) + ptrdiff_t(Y) * Locked.Pitch + ptrdiff_t(X) * BytesPerPixel;
}

void TGXTexture::ProcessPixels(const TGXRect& Rect, TGXPixelFunc Func, void* Data) {
  D3DLOCKED_RECT L;
  // Flags of 0 make this a writable lock, so it marks the contents as made in memory.
  if (!LockRect(0, Rect, 0, L)) return;
  for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
    for (int32_t X = Rect.Left; X < Rect.Right; ++X) {
      // Func gets texture coordinates, while PixelAt gets offsets within the locked rectangle.
      uint8_t* P = PixelAt(L, X - Rect.Left, Y - Rect.Top);
      WritePixel(P, BytesPerPixel, Func(this, ReadPixel(P, BytesPerPixel), X, Y, Data));
    }
  UnlockRect();
}

void TGXTexture::FillRect(const TGXRect& Rect, TGXColor Color, bool KeepAlpha) {
  D3DLOCKED_RECT L;
  if (!LockRect(0, Rect, 0, L)) return;
  const int32_t W = Rect.Right - Rect.Left;
  const int32_t H = Rect.Bottom - Rect.Top;
  if (!KeepAlpha) {
    const uint32_t P = ARGBToPixel(Color, Format);
    // The first row is written pixel by pixel, then copied W*BytesPerPixel bytes at a time into
    // each row below.
    for (int32_t X = 0; X < W; ++X) WritePixel(PixelAt(L, X, 0), BytesPerPixel, P);
    for (int32_t Y = 1; Y < H; ++Y) std::memcpy(PixelAt(L, 0, Y), PixelAt(L, 0, 0), size_t(W) * BytesPerPixel);
  } else {
    for (int32_t Y = 0; Y < H; ++Y)
      for (int32_t X = 0; X < W; ++X) {
        uint8_t* P = PixelAt(L, X, Y);
        // Keeps the pixel's alpha and takes Color's red, green and blue: alpha 0x80 with Color
        // 0xFF112233 gives 0x80112233.
        const TGXColor Kept = (PixelToARGB(ReadPixel(P, BytesPerPixel), Format) & 0xFF000000) | (Color & 0x00FFFFFF);
        WritePixel(P, BytesPerPixel, ARGBToPixel(Kept, Format));
      }
  }
  UnlockRect();
}

void TGXTexture::SetColorKey(const TGXRect& Rect, TGXColor Color) {
  // Alpha is cleared to match ColorKeyPixel, which compares colours with alpha cleared.
  TGXColor Key = Color & 0x00FFFFFF;
  ProcessPixels(Rect, ColorKeyPixel, &Key);
}

// ---------------------------------------------------------------- loading

void TGXTexture::SizeFromHeader(TStream& Stream) {
  uint8_t Headers[kHeadersSize];
  // The stream is left after the headers; every caller seeks back before the full read.
  Stream.ReadBuffer(Headers, int32_t(kHeadersSize));
  const TGXBmpHeaders Fields = ReadBmpHeaders(Headers);
  if (Fields.Type != GXBmpSignature) {
    // No picture at all: the BMP reader says so in the log and the texture shows
    // its fill colour. The bytes where a size would be are none, and could ask the
    // device for gigabytes, so the texture keeps its size (one pixel when it never
    // had a surface).
    const bool Never = SurfaceWidth == 0;
    SetSize(Never ? 1 : Width, Never ? 1 : Height);
  } else {
    const uint32_t W = uint32_t(Fields.Width);
    const uint32_t H = uint32_t(Fields.Height);
    // Refused here rather than asking the device for a texture of gigabytes.
    D3DCAPS9 Caps;
    GetCaps(Caps);
    if (W > Caps.MaxTextureWidth || H > Caps.MaxTextureHeight) throw EReadError("BMP larger than the device allows");
    SetSize(W, H);
  }
  // CreateSurface can fail and return with no texture; raising here keeps LoadBMPToTexture from
  // getting a null texture.
  if (!D3DTexture) throw EReadError("no texture to load into");
}

void TGXTexture::LoadBMP(const std::string& FileName, const std::string& ArchiveName) {
  auto Load = [this](TStream& Stream) {
    SizeFromHeader(Stream);
    // File and archive streams start with the BMP, so 0 is where the header began.
    Stream.SetPosition(0);
    LoadBMPToTexture(D3DTexture.Get(), Stream);
  };
  if (ArchiveName.empty()) {
    WriteDetailedLog(GXFormat("ID %d(%s) のテクスチャに、%s を読み込みます", int(ID), Name.c_str(), FileName.c_str()));
    Guarded(FileName + kReadError, [&] {
      TFileStream Stream(FileName, fmOpenRead);
      Load(Stream);
    });
    // Set even after a reported failure, so a rebuild tries the same file again.
    ContentSource = gxsFile;
    SourceFile = FileName;
  } else {
    WriteDetailedLog(GXFormat("ID %d(%s) のテクスチャに、ORXファイル%s から ID %s を読み込みます", int(ID),
                              Name.c_str(), ArchiveName.c_str(), FileName.c_str()));
    Guarded(FileName + " ＠ " + ArchiveName + kReadError, [&] { Load(*ReadArchiveFile(ArchiveName, FileName)); });
    ContentSource = gxsArchive;
    SourceArchive = ArchiveName;
    // RestoreSurface passes the entry name back as FileName and the archive as ArchiveName.
    SourceID = FileName;
  }
}

void TGXTexture::LoadBMPFromStream(TStream& Stream) {
  WriteDetailedLog(GXFormat("ID %d のテクスチャに、ストリームから読み込みます", int(ID)));
  Guarded(kStreamReadError, [&] {
    const int64_t Start = Stream.GetPosition();
    SizeFromHeader(Stream);
    // Back to the header's start, not to 0.
    Stream.SetPosition(Start);
    LoadBMPToTexture(D3DTexture.Get(), Stream);
    ContentSource = gxsMemory;
  });
}

void TGXTexture::LoadFromBitmapWriter(const std::function<void(TStream&)>& SaveBitmap) {
  WriteDetailedLog(GXFormat("ID %d のテクスチャに、TBitmapから読み込みます", int(ID)));
  TMemoryStream Stream;
  SaveBitmap(Stream);
  Stream.SetPosition(0);
  LoadBMPFromStream(Stream);
  ContentSource = gxsMemory;
}

// ---------------------------------------------------------------- backup

void TGXTexture::SaveToBMPStream(TStream& Stream) {
  // At 4 bytes a pixel, every row is a multiple of 4 bytes, so rows need no padding: 300 x 200
  // gives 240000 bytes.
  const uint32_t ImageBytes = Width * Height * 4;
  uint8_t File[GXBmpFileHeaderSize] = {};
  // BMP fields: file size at 2, pixel offset at 10; in the info header, its size at 0, width 4,
  // height 8 (positive means bottom-up), planes 12, bits 14, image size 20. Compression at 16
  // stays 0, uncompressed.
  PutLE16(File, GXBmpSignature);
  PutLE32(File + 2, ImageBytes + kHeadersSize);
  PutLE32(File + 10, kHeadersSize);
  uint8_t Info[GXBmpInfoHeaderSize] = {};
  PutLE32(Info, GXBmpInfoHeaderSize);
  PutLE32(Info + 4, Width);
  PutLE32(Info + 8, Height);
  PutLE16(Info + 12, 1);
  PutLE16(Info + 14, 32);
  PutLE32(Info + 20, ImageBytes);
  Stream.WriteBuffer(File, int32_t(sizeof File));
  Stream.WriteBuffer(Info, int32_t(sizeof Info));
  // An empty image has no rows, and an empty rectangle cannot be locked.
  if (Width == 0 || Height == 0) return;
  D3DLOCKED_RECT L;
  // A read-only lock leaves ContentSource as it is.
  if (!LockRect(0, {0, 0, int32_t(Width), int32_t(Height)}, D3DLOCK_READONLY, L)) return;
  std::vector<uint8_t> Row(size_t(Width) * 4);
  // Counts Height-1 down to 0 without the unsigned wrap a Y >= 0 test would hit.
  for (uint32_t Y = Height; Y-- > 0;) {
    for (uint32_t X = 0; X < Width; ++X)
      PutLE32(&Row[size_t(X) * 4], PixelToARGB(ReadPixel(PixelAt(L, int32_t(X), int32_t(Y)), BytesPerPixel), Format));
    Stream.WriteBuffer(Row.data(), int32_t(Row.size()));
  }
  UnlockRect();
}

void TGXTexture::BackupPixels() {
  Backup.reset();
  Backup = std::make_unique<TMemoryStream>();
  SaveToBMPStream(*Backup);
  // Rewound, because LoadBMPFromStream reads from the stream's current position.
  Backup->SetPosition(0);
}

// ---------------------------------------------------------------- handlers

void TGXTexture::ReleaseSurface() {
  if (!D3DTexture) return;
  // Only contents made in memory are saved, since file and archive contents are reloaded. A
  // default-pool texture is never Restorable, so its pixels are lost.
  if (ContentSource == gxsMemory && Restorable) BackupPixels();
  // Not handed to the check: the device's own release reports what is left.
  D3DTexture.Release();
}

void TGXTexture::RestoreSurface() {
  Restoring = true;
  if (!Restorable) {
    // A default-pool texture comes back as an empty surface of its stored image size.
    SetSize(Width, Height);
  } else {
    switch (ContentSource) {
      case gxsNone: SetSize(Width, Height); break;
      case gxsFile: LoadBMP(SourceFile, ""); break;
      case gxsArchive: LoadBMP(SourceID, SourceArchive); break;
      case gxsMemory: {
        // Without a backup the read fails at its header and is reported as such.
        TMemoryStream Nothing;
        // The empty stream makes the header read fail, so the failure is reported through Guarded.
        LoadBMPFromStream(Backup ? *Backup : Nothing);
        Backup.reset();
        break;
      }
    }
  }
  Restoring = false;
}

void TGXTexture::LoseDefaultSurface() {
  // Only default-pool surfaces go, and they are never backed up.
  if (Pool == D3DPOOL_DEFAULT) ReleaseSurface();
}

void TGXTexture::ResetDefaultSurface() {
  // Restoring is false here, so this drops any backup and marks the contents as made in memory.
  if (Pool == D3DPOOL_DEFAULT) SetSize(Width, Height);
}
