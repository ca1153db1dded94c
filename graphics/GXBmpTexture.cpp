// The Direct3D side of the BMP reader: locks level 0, lets the portable reader
// fill it and unlocks it again, also when the reader stopped early.
#include "graphics/GXBmpTexture.h"

#include <d3d9.h>

#include "graphics/GXBmpReader.h"
#include "graphics/GXDebugLog.h"

void LoadBMPToTexture(IDirect3DTexture9* Texture, TStream& Source) {
  D3DSURFACE_DESC desc = {};
  Texture->GetLevelDesc(0, &desc);
  D3DLOCKED_RECT locked = {};
  // A failed lock gives no pixel address to fill, and nothing to unlock.
  if (CheckError(Texture->LockRect(0, &locked, nullptr, 0), "LoadBMP中にサーフェスがロックできませんでした") != 0)
    return;
  const TGXRect area = {0, 0, int32_t(desc.Width), int32_t(desc.Height)};
  try {
    ReadBMP(TGXLockedArea{locked.Pitch, locked.pBits}, area, TGXFormat(desc.Format), Source);
  } catch (...) {
    // Only the log's own failure leaves the reader; the level must not stay locked.
    Texture->UnlockRect(0);
    throw;
  }
  CheckError(Texture->UnlockRect(0), "LoadBMP中にサーフェスがアンロックできませんでした");
}
