// A push button; OnClick runs when it is pressed, by mouse or keyboard.
#pragma once
#include "forms/Control.h"

class TButton : public TControl {
public:
  explicit TButton(TComponent* AOwner);

protected:
  void CreateParams(TCreateParams& Params) override;
  bool ReflectMessage(TMessage& Message) override;
};
