// A check box. Its state is ours, not the window's: a user's click and a state
// set from code go through SetChecked, which runs OnClick only when the state
// changes. The window acts on a mouse release before OnMouseUp runs, so the
// handler sees the state the click has just made.
#pragma once
#include "forms/Control.h"
#include "forms/GdiObject.h"

class TCheckBox : public TControl {
public:
  explicit TCheckBox(TComponent* AOwner);

  bool GetChecked() const { return FChecked; }
  void SetChecked(bool Checked);

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool ReflectMessage(TMessage& Message) override;

private:
  bool FChecked = false;
  TGdiObject FBrush;
};
