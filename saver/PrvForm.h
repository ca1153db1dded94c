// The preview form: a borderless child of the preview window of the display
// settings, covering it from its top-left corner and showing one fixed picture
// of the saver at play, stretched over its whole area. No animation, timer or
// sound. It ends the program when the preview window goes away.
#pragma once
#include <windows.h>

#include "forms/Form.h"
#include "forms/JPEGImage.h"

// The preview window and its rectangle, as the start-up found them.
extern HWND PrvParentWnd;
extern RECT PrvRect;

class TPrvForm : public TForm {
public:
  explicit TPrvForm(TComponent* AOwner);

  void FormResize(TObject* Sender);
  void WndProc(TMessage& Message) override;

  // The picture shown; stretched over the form.
  TJPEGImage Image1;

protected:
  void CreateParams(TCreateParams& Params) override;

private:
  void PaintPicture();
};

extern TPrvForm* PrvForm;
