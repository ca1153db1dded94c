// A control that draws a picture: at its own size, stretched over the control,
// or scaled to fit with its proportions kept, from the top-left corner.
#pragma once
#include "forms/Control.h"
#include "forms/Picture.h"

class TImage : public TControl {
public:
  explicit TImage(TComponent* AOwner);

  TPicture& Picture() { return FPicture; }
  // The kind of picture comes from the file name's extension: ".bmp" a bitmap,
  // ".jpg" or ".jpeg" a JPEG picture; any other raises EInvalidGraphic. A file
  // that fails to load leaves the picture shown before.
  void LoadFromFile(const std::string& FileName);
  void Clear();
  // Redraws after the picture was changed through Picture().
  void PictureChanged() { Invalidate(); }
  bool Stretch = false;
  bool Proportional = false;

  void WndProc(TMessage& Message) override;

private:
  RECT DestRect();
  TPicture FPicture;
};
