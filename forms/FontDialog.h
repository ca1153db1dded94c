// The font dialog: shows Font and, when the user chooses, holds the choice.
#pragma once
#include "forms/Component.h"
#include "forms/Font.h"

class TFontDialog : public TComponent {
public:
  explicit TFontDialog(TComponent* AOwner) : TComponent(AOwner) {}

  TFont Font;
  bool Execute();
};
