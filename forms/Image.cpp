#include "forms/Image.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "forms/ControlColors.h"
#include "forms/JPEGImage.h"

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
  ParentColor = true;
  FWidth = 105;
  FHeight = 105;
}

void TImage::LoadFromFile(const std::string& FileName) {
  const size_t dot = FileName.find_last_of(".\\/");
  std::string ext = dot != std::string::npos && FileName[dot] == '.' ? FileName.substr(dot) : std::string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  std::unique_ptr<TGraphic> graphic;
  if (ext == ".bmp")
    graphic = std::make_unique<TBitmap>();
  else if (ext == ".jpg" || ext == ".jpeg")
    graphic = std::make_unique<TJPEGImage>();
  else
    throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
  graphic->LoadFromFile(FileName);
  FPicture.SetGraphic(std::move(graphic));
  Invalidate();
}

void TImage::Clear() {
  FPicture.SetGraphic(nullptr);
  Invalidate();
}

RECT TImage::DestRect() {
  const int w = FPicture.GetWidth(), h = FPicture.GetHeight();
  RECT r = {0, 0, w, h};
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
