// A control that draws a picture: at its own size, stretched over the control,
// or scaled to fit with its proportions kept, from the top-left corner.
#pragma once
#include "forms/Control.h"
#include "forms/Picture.h"

class TImage : public TControl {
public:
  explicit TImage(TComponent* AOwner);

  TPicture& Picture() { return FPicture; }
  // Through the one picture decoder, which knows a BMP or JPEG by its contents
  // whatever the name's ending, as the saver does. A file that fails to load
  // raises EInvalidGraphic (EFOpenError when it cannot be opened) and leaves the
  // picture shown before.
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
