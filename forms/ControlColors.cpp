/*
 * Answers a control's colour query with its font colour on its effective background, keeping the
 * brush in the caller's holder; FillBackground paints with a brush freed on return.
 */
#include "forms/ControlColors.h"

LRESULT AnswerColorQuery(TControl& Control, HDC DC, TGdiObject& Brush) {
  const COLORREF back = ColorToRGB(Control.EffectiveColor());
  SetTextColor(DC, ColorToRGB(Control.Font().GetColor()));
  SetBkColor(DC, back);
  LOGBRUSH current = {};
  // The held brush is remade only when missing, unreadable or of another colour.
  if (!Brush.Get() || !GetObjectA(Brush.Get(), sizeof current, &current) || current.lbColor != back)
    Brush.Reset(CreateSolidBrush(back));
  return reinterpret_cast<LRESULT>(Brush.Get());
}

void FillBackground(TControl& Control, HDC DC) {
  RECT r;
  GetClientRect(Control.GetHandle(), &r);
  TGdiObject brush(CreateSolidBrush(ColorToRGB(Control.EffectiveColor())));
  FillRect(DC, &r, static_cast<HBRUSH>(brush.Get()));
}
