/*
 * Draws the held picture from the control's top-left corner over its filled background, sized by
 * Stretch and Proportional in DestRect; loading or clearing the picture repaints the control.
 */
#include "forms/Image.h"

#include <algorithm>

#include "forms/ControlColors.h"

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
  ParentColor = true;
  FWidth = 105;
  FHeight = 105;
}

void TImage::LoadFromFile(const std::string& FileName) {
  FPicture.LoadFromFile(FileName);
  Invalidate();
}

void TImage::Clear() {
  FPicture.SetGraphic(nullptr);
  Invalidate();
}

RECT TImage::DestRect() {
  const int w = FPicture.GetWidth(), h = FPicture.GetHeight();
  RECT r = {0, 0, w, h};
  // Example: a 210×105 picture in the default 105×105 control with Proportional gives scale
  // min(0.5, 1.0) = 0.5, so a 105×52 rectangle (52.5 truncated).
  if (Proportional && w > 0 && h > 0) {
    // Scaled to fit, never enlarged unless stretching is asked for as well.
    double scale = std::min(double(FWidth) / w, double(FHeight) / h);
    if (!Stretch) scale = std::min(scale, 1.0);
    r.right = int(w * scale);
    r.bottom = int(h * scale);
  } else if (Stretch) {
    r.right = FWidth;
    r.bottom = FHeight;
  }
  return r;
}

void TImage::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      // The background is filled in WM_PAINT itself, so the separate erase is skipped.
      Message.Result = 1;
      return;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(GetHandle(), &paint);
      FillBackground(*this, dc);
      if (TGraphic* graphic = FPicture.GetGraphic())
        if (!graphic->Empty()) graphic->Draw(dc, DestRect());
      EndPaint(GetHandle(), &paint);
      return;
    }
    default:
      TControl::WndProc(Message);
  }
}
