// A push button; OnClick runs when it is pressed, by mouse or keyboard.
#pragma once
#include "forms/Control.h"

class TButton : public TControl {
public:
  explicit TButton(TComponent* AOwner);

  // Enter presses the default button while no other button has the focus; Esc
  // presses the cancel button. A form without them leaves those keys alone.
  bool Default = false;
  bool Cancel = false;

protected:
  void CreateParams(TCreateParams& Params) override;
  bool ReflectMessage(TMessage& Message) override;
};
