// Fills level 0 of a Direct3D texture from a BMP held in a stream.
#pragma once

struct IDirect3DTexture9;
class TStream;

// Source must be at position 0. Failures of the lock and unlock go to the check
// routine; those of the picture are logged by the BMP reader.
void LoadBMPToTexture(IDirect3DTexture9* Texture, TStream& Source);
