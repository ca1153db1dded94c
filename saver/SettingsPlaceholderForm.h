// Stands where the settings dialog will be: a plain window that says the
// settings cannot be changed in this version, so that the settings mode opens
// and closes as the real dialog will.
#pragma once
#include "forms/Form.h"

class TLabel;

class TSettingsPlaceholderForm : public TForm {
public:
  explicit TSettingsPlaceholderForm(TComponent* AOwner);
  TLabel* Label1;
};
