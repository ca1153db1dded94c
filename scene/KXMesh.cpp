/*
 * Binds the mesh's vertex format, index buffer and vertex stream, then draws its indices as
 * triangle lists in calls of at most MaxPrimitives triangles.
 */
#include "scene/KXMesh.h"

#include <algorithm>

#include "graphics/GXQuoxa.h"

void DrawMesh(const TKXMesh& Mesh) {
  if (Mesh.MaxPrimitives == 0) return;
  IDirect3DDevice9* Device = Mesh.Quoxa->Device.Get();
  Device->SetFVF(Mesh.VertexBuffer.FVF);
  Device->SetIndices(Mesh.IndexBuffer.Buffer.Get());
  Device->SetStreamSource(0, Mesh.VertexBuffer.Buffer.Get(), 0, Mesh.VertexBuffer.Stride);
  const uint32_t IndexCount = Mesh.IndexBuffer.IndexCount;
  uint32_t Start = 0;
  while (Start + 2 < IndexCount) {
    // For example, 10 indices with a limit of 2 draw 2 triangles, then 1; the last index, short of
    // a triangle, is left out.
    const uint32_t Count = std::min((IndexCount - Start) / 3, Mesh.MaxPrimitives);
    Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, Mesh.VertexBuffer.VertexCount, Start, Count);
    Start += 3 * Count;
  }
}
