// The file-open dialog for pictures: the system's dialog with its own preview
// of the selected file where the system offers one.
#pragma once
#include "forms/OpenDialog.h"

class TOpenPictureDialog : public TOpenDialog {
public:
  explicit TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}
};
