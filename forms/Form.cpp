#include "forms/Form.h"

#include <vector>

#include "forms/Application.h"

TForm::TForm(TComponent* AOwner) : TControl(AOwner) {
  FVisible = false;
  ParentFont = false;
  FWidth = 320;
  FHeight = 240;
}

void TForm::CreateParams(TCreateParams& Params) {
  TControl::CreateParams(Params);
  DWORD style = WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  switch (BorderStyle) {
    case bsNone: style |= WS_POPUP; break;
    case bsSingle: style |= WS_CAPTION; break;
    case bsSizeable: style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
      exStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow: style |= WS_CAPTION; exStyle |= WS_EX_TOOLWINDOW; break;
    case bsSizeToolWin: style |= WS_CAPTION | WS_THICKFRAME; exStyle |= WS_EX_TOOLWINDOW; break;
  }
  if (BorderStyle != bsNone && (BorderIcons & biSystemMenu)) {
    style |= WS_SYSMENU;
    if (BorderStyle != bsDialog) {
      if (BorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
      if (BorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
    }
  }
  if (!FEnabled) style |= WS_DISABLED;
  Params.Style = style;
  Params.ExStyle = exStyle;
  Params.WndParent = Application->GetHandle();
  if (FClientWidth >= 0 || FClientHeight >= 0) {
    RECT r = {0, 0, FClientWidth >= 0 ? FClientWidth : 0, FClientHeight >= 0 ? FClientHeight : 0};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    if (FClientWidth >= 0) Params.Width = r.right - r.left;
    if (FClientHeight >= 0) Params.Height = r.bottom - r.top;
  }
}

void TForm::CreateWnd() {
  TControl::CreateWnd();
  ApplyClientSize();
}

// The frame the window really got may differ from the computed one; the client
// size asked for is what counts.
void TForm::ApplyClientSize() {
  if (!HandleAllocated() || (FClientWidth < 0 && FClientHeight < 0)) return;
  RECT client, window;
  GetClientRect(GetHandle(), &client);
  GetWindowRect(GetHandle(), &window);
  int width = window.right - window.left, height = window.bottom - window.top;
  if (FClientWidth >= 0) width += FClientWidth - (client.right - client.left);
  if (FClientHeight >= 0) height += FClientHeight - (client.bottom - client.top);
  SetWindowPos(GetHandle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetBounds(int Left, int Top, int Width, int Height) {
  FClientWidth = FClientHeight = -1;
  TControl::SetBounds(Left, Top, Width, Height);
}

void TForm::SetClientWidth(int Width) {
  FClientWidth = Width;
  ApplyClientSize();
}

void TForm::SetClientHeight(int Height) {
  FClientHeight = Height;
  ApplyClientSize();
}

int TForm::GetClientWidth() {
  return !HandleAllocated() && FClientWidth >= 0 ? FClientWidth : TControl::GetClientWidth();
}

int TForm::GetClientHeight() {
  return !HandleAllocated() && FClientHeight >= 0 ? FClientHeight : TControl::GetClientHeight();
}

void TForm::SetVisible(bool Visible) {
  if (Visible == FVisible && (!Visible || HandleAllocated())) return;
  if (Visible && OnShow) OnShow(this);
  FVisible = Visible;
  HWND window = GetHandle();
  // A centred form is centred when first shown, at the size it has then.
  if (Visible && !FShown && (Position == poScreenCenter || Position == poDesktopCenter)) {
    RECT r;
    GetWindowRect(window, &r);
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (Visible) FShown = true;
  ShowWindow(window, Visible ? SW_SHOW : SW_HIDE);
}

void TForm::Show() {
  SetVisible(true);
  if (!(GetWindowLongPtrA(GetHandle(), GWL_STYLE) & WS_CHILD)) {
    BringWindowToTop(GetHandle());
    SetForegroundWindow(GetHandle());
  }
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  if (FModal) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (Application->GetMainForm() == this)
    Application->Terminate();
  else if (action == caMinimize)
    ShowWindow(GetHandle(), SW_MINIMIZE);
  else
    Hide();
}

void TForm::CloseModal() {
  TCloseAction action = caHide;
  if (!CloseQuery())
    action = caNone;
  else if (OnClose)
    OnClose(this, action);
  if (action == caNone) ModalResult = mrNone;
}

namespace {
BOOL CALLBACK CollectEnabledWindow(HWND Window, LPARAM List) {
  if (IsWindowVisible(Window) && IsWindowEnabled(Window))
    reinterpret_cast<std::vector<HWND>*>(List)->push_back(Window);
  return TRUE;
}
}  // namespace

TModalResult TForm::ShowModal() {
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
  for (HWND window : disabled) EnableWindow(window, FALSE);
  auto restore = [&] {
    for (HWND window : disabled)
      if (IsWindow(window)) EnableWindow(window, TRUE);
    FModal = false;
  };
  FModal = true;
  ModalResult = mrNone;
  try {
    Show();
    while (ModalResult == mrNone) {
      Application->HandleMessage();
      if (Application->GetTerminated()) {
        if (ModalResult == mrNone) ModalResult = mrCancel;
        break;
      }
      if (ModalResult != mrNone) CloseModal();
    }
  } catch (...) {
    restore();
    throw;
  }
  // The other windows come back before this one hides, so one of them is activated.
  restore();
  Hide();
  return ModalResult;
}

void TForm::DoKeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TForm::AfterConstruction() {
  for (TComponent* component : std::vector<TComponent*>(Components())) component->Loaded();
  if (OnCreate) {
    try {
      OnCreate(this);
    } catch (...) {
      Application->HandleException(this);
    }
  }
}

void TForm::BeforeDestruction() {
  if (OnDestroy) {
    try {
      OnDestroy(this);
    } catch (...) {
      Application->HandleException(this);
    }
  }
}

void TForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(Message.WParam);
      DoKeyDown(key, KeyboardShiftState());
      if (key != 0) DefaultHandler(Message);
      return;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(GetHandle(), &r);
      TGdiObject brush(CreateSolidBrush(ColorToRGB(EffectiveColor())));
      FillRect(reinterpret_cast<HDC>(Message.WParam), &r, static_cast<HBRUSH>(brush.Get()));
      Message.Result = 1;
      return;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      FPaintDC = BeginPaint(GetHandle(), &paint);
      try {
        if (OnPaint) OnPaint(this);
      } catch (...) {
        FPaintDC = nullptr;
        EndPaint(GetHandle(), &paint);
        throw;
      }
      FPaintDC = nullptr;
      EndPaint(GetHandle(), &paint);
      return;
    }
    case WM_ACTIVATE:
      DefaultHandler(Message);
      if (LOWORD(Message.WParam) != WA_INACTIVE)
        for (TControl* child : Controls())
          if (child->HandleAllocated() && (GetWindowLongPtrA(child->GetHandle(), GWL_STYLE) & WS_TABSTOP) &&
              IsWindowVisible(child->GetHandle()) && IsWindowEnabled(child->GetHandle())) {
            SetFocus(child->GetHandle());
            break;
          }
      return;
    default:
      TControl::WndProc(Message);
  }
}
