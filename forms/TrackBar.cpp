/*
 * Wraps the common-control slider. Range and position live in fields and are sent to the window
 * whenever one exists, so values set before creation reach it in CreateWnd. A user's drag arrives
 * as a reflected WM_HSCROLL, which rereads the position. Changes by the user and from code both
 * raise OnChange through Changed.
 */
#include "forms/TrackBar.h"

#include <commctrl.h>

#include <algorithm>

#include "forms/ControlColors.h"
#include "forms/SystemLibrary.h"

TTrackBar::TTrackBar(TComponent* AOwner) : TControl(AOwner) {
  ParentColor = true;
  FWidth = 150;
  FHeight = 45;
  // Registers the slider's class once per process, at the first construction.
  static const bool registered = [] {
    const auto Register = PX_SYSTEM_FUNCTION("comctl32.dll", InitCommonControlsEx);
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    return Register && Register(&classes) != FALSE;
  }();
  (void)registered;
}

void TTrackBar::CreateParams(TCreateParams& Params) {
  TControl::CreateParams(Params);
  Params.WinClassName = TRACKBAR_CLASSA;
  Params.Style |= WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS |
                  (TickMarks == tmBoth ? TBS_BOTH : TickMarks == tmTopLeft ? TBS_TOP : TBS_BOTTOM);
}

void TTrackBar::CreateWnd() {
  TControl::CreateWnd();
  SendMessageA(GetHandle(), TBM_SETRANGE, TRUE, MAKELPARAM(FMin, FMax));
  SendMessageA(GetHandle(), TBM_SETPOS, TRUE, FPosition);
}

void TTrackBar::SetRange(int Min, int Max) {
  FMin = Min;
  // A maximum below the minimum collapses to the minimum, so SetRange(5, 2) gives 5..5. The
  // position is then reclamped, which may raise OnChange.
  FMax = std::max(Min, Max);
  if (HandleAllocated()) SendMessageA(GetHandle(), TBM_SETRANGE, TRUE, MAKELPARAM(FMin, FMax));
  SetPosition(FPosition);
}

int TTrackBar::GetPosition() {
  if (HandleAllocated()) FPosition = int(SendMessageA(GetHandle(), TBM_GETPOS, 0, 0));
  return FPosition;
}

void TTrackBar::SetPosition(int Position) {
  const int before = FPosition;
  // Clamps first, then compares: setting 20 on 0..10 while already at 10 stores 10 and raises
  // nothing.
  FPosition = std::clamp(Position, FMin, FMax);
  if (HandleAllocated()) SendMessageA(GetHandle(), TBM_SETPOS, TRUE, FPosition);
  if (FPosition != before) Changed();
}

void TTrackBar::Changed() {
  if (OnChange) OnChange(this);
}

bool TTrackBar::ReflectMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL: {
      // The user moved the slider; the window holds the new position.
      const int before = FPosition;
      if (GetPosition() != before) Changed();
      Message.Result = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC:
      Message.Result = AnswerColorQuery(*this, reinterpret_cast<HDC>(Message.WParam), FBrush);
      return true;
    default:
      return false;
  }
}
