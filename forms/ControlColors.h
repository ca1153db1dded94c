// The answer a system control (check box, radio button, group box, slider)
// gets to its colour query: its font's colour on its own background. The brush
// lives in the control's holder, so it outlasts the painting that uses it.
#pragma once
#include <windows.h>

#include "forms/Control.h"
#include "forms/GdiObject.h"

LRESULT AnswerColorQuery(TControl& Control, HDC DC, TGdiObject& Brush);

// Fills the control's client area with its background colour.
void FillBackground(TControl& Control, HDC DC);
