#include "forms/Form.h"

#include <vector>

#include "forms/Application.h"
#include "forms/Button.h"
#include "rtl/CallbackFailure.h"

namespace {
bool IsRadioButton(HWND Window) { return SendMessageA(Window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON; }
bool IsChecked(HWND Window) { return SendMessageA(Window, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A radio button that takes the focus from the keyboard is chosen, as a click
// would choose it, whatever the system's button does on its own.
void ChooseFocusedRadioButton() {
  HWND focus = GetFocus();
  if (!focus || !IsRadioButton(focus) || IsChecked(focus)) return;
  SendMessageA(GetParent(focus), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
               reinterpret_cast<LPARAM>(focus));
}

// Focusing an unchosen radio button would choose it: its group's chosen one
// takes the focus instead.
HWND ChosenInGroup(HWND Dialog, HWND Button) {
  if (!IsRadioButton(Button)) return Button;
  HWND item = Button;
  do {
    if (IsChecked(item)) return item;
    item = GetNextDlgGroupItem(Dialog, item, FALSE);
  } while (item && item != Button);
  return Button;
}

bool Usable(HWND Window) { return Window && IsWindow(Window) && IsWindowVisible(Window) && IsWindowEnabled(Window); }

bool Within(HWND Control, HWND Window) { return Window && (Window == Control || ::IsChild(Control, Window)); }

// Keyboard use shows where the focus is.
void ShowFocusCues(HWND Form) { SendMessageA(Form, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0); }
}  // namespace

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
  // A failed show handler is reported; the form shows all the same.
  if (Visible && OnShow) Application->Guarded(this, [this] { OnShow(this); });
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

// A close handler that fails is reported and the form stays, modal still.
void TForm::CloseModal() {
  TCloseAction action = caHide;
  const bool ran = Application->Guarded(this, [&] {
    if (!CloseQuery())
      action = caNone;
    else if (OnClose)
      OnClose(this, action);
  });
  if (!ran || action == caNone) ModalResult = mrNone;
}

namespace {
struct TEnabledWindows {
  std::vector<HWND> Windows;
  TCallbackFailure Failure;
};

BOOL CALLBACK CollectEnabledWindow(HWND Window, LPARAM List) noexcept {
  auto* list = reinterpret_cast<TEnabledWindows*>(List);
  return list->Failure.Run(FALSE, [&] {
    if (IsWindowVisible(Window) && IsWindowEnabled(Window)) list->Windows.push_back(Window);
    return TRUE;
  });
}
}  // namespace

TModalResult TForm::ShowModal() {
  TEnabledWindows enabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&enabled));
  enabled.Failure.RaiseIfFailed();
  const std::vector<HWND>& disabled = enabled.Windows;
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
  if (OnCreate) Application->Guarded(this, [this] { OnCreate(this); });
}

void TForm::BeforeDestruction() {
  if (OnDestroy) Application->Guarded(this, [this] { OnDestroy(this); });
}

bool TForm::DialogKey(MSG& Message) {
  if (KeyPreview || !IsDialogMessageA(GetHandle(), &Message)) return false;
  if (Message.message == WM_KEYDOWN) {
    switch (Message.wParam) {
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        ChooseFocusedRadioButton();
        [[fallthrough]];
      case VK_TAB:
        ShowFocusCues(GetHandle());
        break;
      default:
        break;
    }
  }
  return true;
}

void TForm::NoteFocus(HWND Window) {
  if (!Window || Window == GetHandle() || !::IsChild(GetHandle(), Window)) return;
  FFocused = Window;
  // The user has put the focus elsewhere: the control it was taken from does
  // not get it back.
  if (FFocusOwner && Window != FFocusStandIn && !Within(FFocusOwner, Window)) FFocusOwner = FFocusStandIn = nullptr;
}

void TForm::RestoreFocus() {
  HWND form = GetHandle();
  HWND target = Usable(FFocusOwner) && ::IsChild(form, FFocusOwner) ? FFocusOwner : FFocused;
  if (!Usable(target) || !::IsChild(form, target)) target = GetNextDlgTabItem(form, nullptr, FALSE);
  if (target == FFocusOwner) FFocusOwner = FFocusStandIn = nullptr;
  if (target && target != form && ::IsChild(form, target)) SetFocus(ChosenInGroup(form, target));
}

void TForm::ControlLeaving(TControl* Control) {
  if (Control == this || !HandleAllocated() || !Control->HandleAllocated()) return;
  HWND form = GetHandle(), window = Control->GetHandle(), focus = GetFocus();
  if (!Within(window, focus)) return;
  // A stand-in that goes too passes the focus on for the same owner.
  if (!FFocusOwner || focus != FFocusStandIn) FFocusOwner = focus;
  HWND next = GetNextDlgTabItem(form, window, FALSE);
  FFocusStandIn = next && !Within(window, next) ? ChosenInGroup(form, next) : nullptr;
  // With no other tab stop the focus goes nowhere, where Tab finds it again.
  if (FFocusStandIn) SetFocus(FFocusStandIn);
}

void TForm::ControlReturned(TControl* Control) {
  if (!FFocusOwner || !Control->HandleAllocated() || !Within(Control->GetHandle(), FFocusOwner)) return;
  // While the form is not active, its activation gives the focus back.
  if (!Usable(FFocusOwner) || GetActiveWindow() != GetHandle()) return;
  HWND owner = FFocusOwner;
  FFocusOwner = FFocusStandIn = nullptr;
  SetFocus(ChosenInGroup(GetHandle(), owner));
}

// With the focus nowhere, or on the form itself, Tab starts at the first tab
// stop and Shift+Tab at the last.
bool TForm::TabIntoForm(bool Backwards) {
  HWND form = GetHandle(), focus = GetFocus();
  if (focus && focus != form) return false;
  HWND target = GetNextDlgTabItem(form, nullptr, FALSE);
  if (target && Backwards) target = GetNextDlgTabItem(form, target, TRUE);
  if (!target || target == form || !::IsChild(form, target)) return false;
  SetFocus(ChosenInGroup(form, target));
  ShowFocusCues(form);
  return true;
}

TButton* TForm::FindButton(bool TButton::*Role) {
  std::vector<TControl*> pending(Controls());
  while (!pending.empty()) {
    TControl* control = pending.back();
    pending.pop_back();
    auto* button = dynamic_cast<TButton*>(control);
    if (button && button->*Role && button->HandleAllocated() && IsWindowVisible(button->GetHandle()) &&
        IsWindowEnabled(button->GetHandle()))
      return button;
    pending.insert(pending.end(), control->Controls().begin(), control->Controls().end());
  }
  return nullptr;
}

// Enter presses the button with the focus, else the default button.
LRESULT TForm::DefaultButtonId() {
  TControl* focused = FromHandle(GetFocus());
  auto* button = dynamic_cast<TButton*>(focused);
  if (!button || !::IsChild(GetHandle(), button->GetHandle())) button = FindButton(&TButton::Default);
  return button ? MAKELRESULT(GetDlgCtrlID(button->GetHandle()), DC_HASDEFID) : 0;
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
      // Keys reach the form itself when no control has the focus; a key with
      // Alt held comes as WM_SYSKEYDOWN too, with bit 29 set.
      if (key == VK_TAB && !KeyPreview && !(Message.LParam & (1 << 29)) && TabIntoForm(GetKeyState(VK_SHIFT) < 0))
        return;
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
      if (LOWORD(Message.WParam) == WA_INACTIVE) NoteFocus(GetFocus());
      DefaultHandler(Message);
      if (LOWORD(Message.WParam) != WA_INACTIVE) RestoreFocus();
      return;
    case WM_SETFOCUS:
      DefaultHandler(Message);
      RestoreFocus();
      return;
    // What the dialog keys ask of the window they work on.
    case WM_NEXTDLGCTL: {
      HWND next = LOWORD(Message.LParam) ? reinterpret_cast<HWND>(Message.WParam)
                                         : GetNextDlgTabItem(GetHandle(), GetFocus(), Message.WParam != 0);
      if (next) SetFocus(next);
      return;
    }
    case DM_GETDEFID:
      Message.Result = DefaultButtonId();
      return;
    case WM_COMMAND:
      // Esc: the dialog command, not a notification of a control.
      if (LOWORD(Message.WParam) == IDCANCEL && Message.LParam == 0) {
        if (TButton* cancel = FindButton(&TButton::Cancel))
          SendMessageA(GetHandle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(cancel->GetHandle()), BN_CLICKED),
                       reinterpret_cast<LPARAM>(cancel->GetHandle()));
        return;
      }
      TControl::WndProc(Message);
      return;
    default:
      TControl::WndProc(Message);
  }
}
