#include "saver/PrvForm.h"

#include "forms/Application.h"

HWND PrvParentWnd = nullptr;
RECT PrvRect = {};
TPrvForm* PrvForm = nullptr;

namespace {
// The picture is built into the program, as data of the form.
constexpr char PreviewResource[] = "PREVIEW";
constexpr int DesignedWidth = 370, DesignedHeight = 277;

void LoadPreviewPicture(TJPEGImage& Image) {
  HMODULE Module = GetModuleHandleA(nullptr);
  HRSRC Info = FindResourceA(Module, PreviewResource, MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!Info) return;
  HGLOBAL Data = LoadResource(Module, Info);
  const void* Bytes = Data ? LockResource(Data) : nullptr;
  if (Bytes) Image.LoadFromJPEG(static_cast<const uint8_t*>(Bytes), SizeofResource(Module, Info));
}
}  // namespace

TPrvForm::TPrvForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption("PrvForm");
  BorderStyle = bsNone;
  SetClientWidth(DesignedWidth);
  SetClientHeight(DesignedHeight);
  OnResize = [this](TObject* Sender) { FormResize(Sender); };
  LoadPreviewPicture(Image1);
}

void TPrvForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.WndParent = PrvParentWnd;
  Params.Style = (Params.Style & ~DWORD(WS_POPUP)) | WS_CHILD;
}

void TPrvForm::FormResize(TObject*) {
  // The picture always fills the whole form.
  if (HandleAllocated()) InvalidateRect(GetHandle(), nullptr, FALSE);
}

void TPrvForm::PaintPicture() {
  PAINTSTRUCT Paint;
  HDC DC = BeginPaint(GetHandle(), &Paint);
  RECT Client;
  GetClientRect(GetHandle(), &Client);
  if (!Image1.Empty()) Image1.Draw(DC, Client);
  EndPaint(GetHandle(), &Paint);
}

void TPrvForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      PaintPicture();
      Message.Result = 0;
      return;
    case WM_ERASEBKGND:
      Message.Result = 1;
      return;
    case WM_DESTROY:
      // Destroying the preview window destroys this child too: nothing is left
      // to show, so the program ends instead of living on unseen.
      Application->Terminate();
      break;
  }
  TForm::WndProc(Message);
}
