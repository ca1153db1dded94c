// The fonts of the settings dialogs' controls as their forms are designed:
// "ＭＳ Ｐゴシック" unless another face is named, a character height in pixels.
#pragma once
#include "forms/Control.h"

extern const char* const DialogFontName;

inline void DesignFont(TControl* Control, int Height, TFontStyles Style, TColor Color = clWindowText,
                       const char* Name = DialogFontName) {
  Control->Font().SetName(Name);
  Control->Font().SetHeight(-Height);
  Control->Font().SetStyle(Style);
  Control->Font().SetColor(Color);
}
