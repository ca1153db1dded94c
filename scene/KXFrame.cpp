/*
 * Computes frame transforms. World is Local multiplied by the parent's World, and RenderMatrix
 * puts Offset in front of that when HasOffset is set. FrameWorldMatrix rebuilds a world from the
 * Ancestors without storing anything. UpdateFrameChain stores worlds down the chain, starting
 * after the first ancestor that is already valid.
 */
#include "scene/KXFrame.h"

TMatrix4 FrameWorldMatrix(const TKXFrame& Frame) {
  TMatrix4 M = Frame.IsIdentity ? IdentityMatrix : Frame.Local;
  // From the parent up, stopping short of the root.
  for (size_t k = Frame.Ancestors.size(); k-- > 1;) {
    const TKXFrame* A = Frame.Ancestors[k];
    if (!A->IsIdentity) M = MultiplyMatrix(M, A->Local);
  }
  return M;
}

TMatrix4 FrameViewMatrix(const TKXFrame& Frame) { return InverseRigid(FrameWorldMatrix(Frame)); }

void SetRenderMatrix(TKXFrame& Frame) {
  Frame.RenderMatrix = Frame.HasOffset ? MultiplyMatrix(Frame.Offset, Frame.World) : Frame.World;
  Frame.WorldValid = true;
}

void UpdateFrame(TKXFrame& Frame) {
  Frame.World = Frame.Parent ? MultiplyMatrix(Frame.Local, Frame.Parent->World) : Frame.Local;
  SetRenderMatrix(Frame);
}

void UpdateFrameChain(TKXFrame& Frame) {
  size_t First = 1;
  for (size_t k = 0; k < Frame.Ancestors.size(); ++k) {
    // The scan runs from the root down. If no ancestor is valid, First stays 1 and the root is not
    // updated here.
    if (Frame.Ancestors[k]->WorldValid) {
      First = k + 1;
      break;
    }
  }
  for (size_t k = First; k < Frame.Ancestors.size(); ++k) UpdateFrame(*Frame.Ancestors[k]);
  UpdateFrame(Frame);
}
