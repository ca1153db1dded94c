/*
 * Draws the caption over the label's effective colour and keeps the label's size fitted to its
 * text whenever the caption, font, AutoSize or WordWrap change. Mouse capture turns a press and
 * release inside the label into Click.
 */
#include "forms/Label.h"

#include <windowsx.h>

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
  ParentColor = true;
  FWidth = 65;
  FHeight = 17;
}

// DT_NOPREFIX shows an ampersand as it is rather than underlining the next character; the same
// flags serve both measuring and drawing, so the measured size fits the drawn text.
UINT TLabel::TextFormat() const { return DT_NOPREFIX | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0); }

void TLabel::SetAutoSize(bool AutoSize) {
  FAutoSize = AutoSize;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool WordWrap) {
  FWordWrap = WordWrap;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetCaption(const std::string& Caption) {
  TControl::SetCaption(Caption);
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustBounds();
  Invalidate();
}

// A word-wrapped label keeps its width and grows downwards; any other takes the
// extent of its lines.
void TLabel::AdjustBounds() {
  if (!FAutoSize) return;
  // Measures on the screen's device context with the label's font selected in, putting the old
  // font back before the context is released.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FFont.GetHandle());
  RECT r = {0, 0, FWordWrap ? FWidth : 0, 0};
  // An empty caption is measured as one space, so the label keeps the height of a line instead of
  // shrinking to nothing.
  DrawTextA(dc, FCaption.empty() ? " " : FCaption.c_str(), -1, &r, TextFormat() | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  SetBounds(FLeft, FTop, FWordWrap ? FWidth : r.right - r.left, r.bottom - r.top);
}

void TLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      Message.Result = 1;
      return;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(GetHandle(), &paint);
      RECT r;
      GetClientRect(GetHandle(), &r);
      TGdiObject brush(CreateSolidBrush(ColorToRGB(EffectiveColor())));
      FillRect(dc, &r, static_cast<HBRUSH>(brush.Get()));
      HGDIOBJ old = SelectObject(dc, FFont.GetHandle());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, ColorToRGB(FFont.GetColor()));
      DrawTextA(dc, FCaption.c_str(), -1, &r, TextFormat());
      SelectObject(dc, old);
      EndPaint(GetHandle(), &paint);
      return;
    }
    case WM_LBUTTONDOWN:
      SetCapture(GetHandle());
      break;
    case WM_LBUTTONUP: {
      // A click is a press and release over the label, as on a button.
      if (GetCapture() == GetHandle()) ReleaseCapture();
      RECT r;
      GetClientRect(GetHandle(), &r);
      const POINT at = {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      if (PtInRect(&r, at)) Click();
      break;
    }
    default:
      break;
  }
  TControl::WndProc(Message);
}
