// A slider over a range of integers. A position set from code is clamped into
// the range; the user's dragging is read back from the window. OnChange runs
// whenever the position changes, by the user or from code.
#pragma once
#include "forms/Control.h"
#include "forms/GdiObject.h"

enum TTickMarks { tmBottomRight, tmTopLeft, tmBoth };

class TTrackBar : public TControl {
public:
  explicit TTrackBar(TComponent* AOwner);

  int GetMin() const { return FMin; }
  int GetMax() const { return FMax; }
  void SetRange(int Min, int Max);
  int GetPosition();
  void SetPosition(int Position);
  TTickMarks TickMarks = tmBottomRight;
  TNotifyEvent OnChange;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool ReflectMessage(TMessage& Message) override;

private:
  void Changed();

  int FMin = 0, FMax = 10, FPosition = 0;
  TGdiObject FBrush;
};
