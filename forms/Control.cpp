/*
 * Ties each TControl to a window. Windows of the own class attach during WM_NCCREATE through the
 * creation parameter. System classes such as BUTTON are subclassed after creation, and their old
 * procedure is kept in FSystemProc. Either way a window property leads back to the control, and
 * each message passes through Dispatch, guarded, to WndProc, which reflects commands, scrolls,
 * colour queries and notifications to the child that sent them. Windows are made lazily: GetHandle
 * makes the parent first, and CreateWnd makes every child and orders them by tab order. Position,
 * caption and state are kept in fields, so they outlive a destroyed window.
 */
#include "forms/Control.h"

#include <windowsx.h>

#include <algorithm>

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/OSError.h"

namespace {
// The window property under which each window stores its TControl pointer.
const char* const kControlProperty = "PxControl";
const char* const kWindowClass = "TPxWindow";
// Identifiers of child windows start above those of the dialog commands (IDOK,
// IDCANCEL) and of a radio group's own buttons, so the dialog keys name none of them.
constexpr int kFirstControlId = 1000;
}  // namespace

LRESULT CALLBACK PxWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  // Messages sent before WM_NCCREATE find no control and go to DefWindowProcA.
  if (Msg == WM_NCCREATE) {
    auto* created = reinterpret_cast<CREATESTRUCTA*>(LParam);
    // lpCreateParams is the control that CreateWnd passed for a window of its own class.
    if (auto* control = static_cast<TControl*>(created->lpCreateParams)) control->Attach(Window);
  }
  if (TControl* control = TControl::FromHandle(Window)) return control->Dispatch(Msg, WParam, LParam);
  return DefWindowProcA(Window, Msg, WParam, LParam);
}

// Installed by CreateWnd on windows of system classes.
LRESULT CALLBACK PxSubclassProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (TControl* control = TControl::FromHandle(Window)) return control->Dispatch(Msg, WParam, LParam);
  return DefWindowProcA(Window, Msg, WParam, LParam);
}

const char* PxWindowClassName() {
  // The function-local static registers the class once, on first use.
  static const bool registered = [] {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PxWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return kWindowClass;
}

TShiftState KeyboardShiftState() {
  TShiftState shift = 0;
  // GetKeyState sets the high bit for a key that is down, so the value is negative.
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  // From here on, messages skip WndProc and its events and go straight to DefaultHandler.
  FDestroying = true;
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
  // The children were unlinked first; SetParent(nullptr) destroys each child's window and removes
  // it from FControls, so that loop ends.
  DestroyHandle();
  if (FParent) {
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

TControl* TControl::FromHandle(HWND Window) {
  // A null window gives null without asking the system; a window without the property also gives
  // null.
  return Window ? static_cast<TControl*>(GetPropA(Window, kControlProperty)) : nullptr;
}

void TControl::Attach(HWND Window) {
  FHandle = Window;
  SetPropA(Window, kControlProperty, this);
}

void TControl::Detach() {
  RemovePropA(FHandle, kControlProperty);
  // A subclassed window gets its old procedure back, so later messages reach that procedure
  // instead of PxSubclassProc.
  if (FSystemProc) SetWindowLongPtrA(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FSystemProc));
  FSystemProc = nullptr;
  FHandle = nullptr;
}

void TControl::DestroyHandle() {
  if (FHandle) DestroyWindow(FHandle);  // WM_NCDESTROY detaches
  // If destroying the window did not already lead to Detach through WM_NCDESTROY, the link is cut
  // here.
  if (FHandle) Detach();
}

LRESULT TControl::Dispatch(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Result starts at 0 and stays 0 when the handler throws.
  TMessage message{Msg, WParam, LParam, 0};
  if (FDestroying) {
    DefaultHandler(message);
  } else {
    // No exception may unwind through the system's window code: the
    // application reports it, and the message counts as handled.
    Application->Guarded(this, [&] { WndProc(message); });
  }
  // Detach comes after the handler, so WndProc still has a handle during WM_NCDESTROY.
  if (Msg == WM_NCDESTROY && FHandle) Detach();
  return message.Result;
}

void TControl::DefaultHandler(TMessage& Message) {
  // A subclassed window goes to its class procedure; a window of the own class goes to
  // DefWindowProcA.
  Message.Result = FSystemProc
                       ? CallWindowProcA(FSystemProc, FHandle, Message.Msg, Message.WParam, Message.LParam)
                       : DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

TForm* TControl::GetParentForm() {
  TControl* control = this;
  while (control->FParent) control = control->FParent;
  // Null when the topmost parent is not a form.
  return dynamic_cast<TForm*>(control);
}

void TControl::SetParent(TControl* AParent) {
  if (AParent == FParent) return;
  if (FParent) {
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The window is destroyed because its window parent changes; it is made again below if the new
    // parent already has a window.
    DestroyHandle();
  }
  FParent = AParent;
  if (!FParent) return;
  FParent->FControls.push_back(this);
  if (ParentFont) {
    FFont = FParent->FFont;
    ParentFont = true;  // copying the parent's font is no choice of our own
  }
  // Without a parent window, the child waits for GetHandle or for the parent's CreateWnd.
  if (FParent->HandleAllocated()) {
    CreateWnd();
    FParent->ArrangeTabOrder();
  }
}

void TControl::SetTabOrder(int TabOrder) {
  FTabOrder = TabOrder;
  // Without a parent, the new order takes effect once the control is placed and its parent makes
  // its window.
  if (FParent) FParent->ArrangeTabOrder();
}

// The dialog keys walk the children in their window order: the ones given a
// tab order come first, by it, then the others as they were made.
void TControl::ArrangeTabOrder() {
  // Nothing to order without a window; CreateWnd calls this again once it has made the children.
  if (!FHandle) return;
  std::vector<TControl*> order(FControls);
  std::stable_sort(order.begin(), order.end(), [](const TControl* A, const TControl* B) {
    // Example: tab orders 2, -1 and 0 sort as 0, 2, -1, because -1 read as unsigned is 4294967295;
    // equal values keep their creation order.
    return unsigned(A->FTabOrder) < unsigned(B->FTabOrder);  // -1, none given, sorts last
  });
  // The first child goes to the top, and each later one is placed right after the one before it.
  HWND after = HWND_TOP;
  for (TControl* child : order) {
    if (!child->FHandle) continue;
    SetWindowPos(child->FHandle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    after = child->FHandle;
  }
}

HWND TControl::GetHandle() {
  // The parent's CreateWnd also makes this child, so the direct CreateWnd below runs only for a
  // control whose window is still missing.
  if (!FHandle && FParent) FParent->GetHandle();  // makes its children too
  if (!FHandle) CreateWnd();
  return FHandle;
}

void TControl::CreateParams(TCreateParams& Params) {
  Params.WinClassName = PxWindowClassName();
  Params.Caption = FCaption;
  // Each control is a group of its own: the arrow keys move only inside a radio group.
  Params.Style = WS_CHILD | WS_GROUP | WS_CLIPSIBLINGS | (FVisible ? WS_VISIBLE : 0) | (FEnabled ? 0 : WS_DISABLED);
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  // GetHandle makes the parent's window first, if it has none yet.
  Params.WndParent = FParent ? FParent->GetHandle() : nullptr;
}

void TControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // Compares the text of the class names.
  const bool ownClass = params.WinClassName == PxWindowClassName();
  // A command carries 16 bits of identifier: the count starts over below that.
  static int nextId = kFirstControlId;
  // Example: after identifier 65535 has been handed out, the next child gets 1000 again.
  if (nextId > 0xFFFF) nextId = kFirstControlId;
  // Only child windows get an identifier; for a top-level window this argument would name a menu.
  const HMENU id = (params.Style & WS_CHILD) ? reinterpret_cast<HMENU>(intptr_t(nextId++)) : nullptr;
  HWND window = CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                                params.Style, params.X, params.Y, params.Width, params.Height,
                                params.WndParent, id, GetModuleHandleA(nullptr),
                                ownClass ? this : nullptr);
  if (!window) RaiseLastOSError(WindowNotMade);
  if (!ownClass) {
    Attach(window);
    // SetWindowLongPtrA returns the previous procedure, which DefaultHandler then calls.
    FSystemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PxSubclassProc)));
  }
  // The font is set without a redraw, since the window has only just been made.
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.GetHandle()), FALSE);
  for (TControl* child : FControls)
    if (!child->HandleAllocated()) child->CreateWnd();
  ArrangeTabOrder();
}

int TControl::GetLeft() { return FLeft; }
int TControl::GetTop() { return FTop; }
int TControl::GetWidth() { return FWidth; }
int TControl::GetHeight() { return FHeight; }

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  FLeft = Left;
  FTop = Top;
  FWidth = Width;
  FHeight = Height;
  // SWP_NOZORDER keeps the tab order that ArrangeTabOrder set.
  if (FHandle) SetWindowPos(FHandle, nullptr, Left, Top, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TControl::GetClientWidth() {
  // Before the window exists, the whole size stands for the client size.
  if (!FHandle) return FWidth;
  RECT r;
  GetClientRect(FHandle, &r);
  return r.right - r.left;
}

int TControl::GetClientHeight() {
  if (!FHandle) return FHeight;
  RECT r;
  GetClientRect(FHandle, &r);
  return r.bottom - r.top;
}

void TControl::SetClientWidth(int Width) { SetWidth(Width); }
void TControl::SetClientHeight(int Height) { SetHeight(Height); }

void TControl::SetCaption(const std::string& Caption) {
  FCaption = Caption;
  if (FHandle) SetWindowTextA(FHandle, FCaption.c_str());
}

void TControl::SetColor(TColor Color) {
  FColor = Color;
  // An explicit colour ends inheriting the parent's colour.
  ParentColor = false;
  Invalidate();
}

TColor TControl::EffectiveColor() const {
  // Walks up while ParentColor holds; the topmost control, or the first one with its own colour,
  // gives FColor.
  return ParentColor && FParent ? FParent->EffectiveColor() : FColor;
}

// Hiding or disabling hands the focus on first; showing or enabling may bring it back.
void TControl::ChangeUsability(bool Usable, const std::function<void()>& Change) {
  TForm* form = GetParentForm();
  if (form && !Usable) form->ControlLeaving(this);
  Change();
  if (form && Usable) form->ControlReturned(this);
}

void TControl::SetVisible(bool Visible) {
  // The field is set even without a window, because CreateParams reads it when the window is made.
  FVisible = Visible;
  if (FHandle) ChangeUsability(Visible, [&] { ShowWindow(FHandle, Visible ? SW_SHOW : SW_HIDE); });
}

void TControl::SetEnabled(bool Enabled) {
  FEnabled = Enabled;
  if (FHandle) ChangeUsability(Enabled, [&] { EnableWindow(FHandle, Enabled); });
}

void TControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, TRUE);
}

void TControl::FontChanged() {
  // A font set on this control ends inheriting the parent's font; children still inheriting take
  // the new one.
  ParentFont = false;
  if (FHandle) SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.GetHandle()), TRUE);
  for (TControl* child : FControls)
    if (child->ParentFont) {
      child->FFont = FFont;
      child->ParentFont = true;
    }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

bool TControl::ReflectMessage(TMessage&) { return false; }

void TControl::MouseMessage(TMessage& Message) {
  // GET_X_LPARAM keeps the sign, so points left of or above the window give negative coordinates.
  const int x = GET_X_LPARAM(Message.LParam), y = GET_Y_LPARAM(Message.LParam);
  TShiftState shift = 0;
  if (Message.WParam & MK_SHIFT) shift |= ssShift;
  if (Message.WParam & MK_CONTROL) shift |= ssCtrl;
  if (Message.WParam & MK_LBUTTON) shift |= ssLeft;
  if (Message.WParam & MK_RBUTTON) shift |= ssRight;
  if (Message.WParam & MK_MBUTTON) shift |= ssMiddle;
  // Mouse messages carry no Alt flag, so it is read from the keyboard.
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(this, shift, x, y);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (OnMouseDown)
        OnMouseDown(this, Message.Msg == WM_LBUTTONDOWN ? mbLeft : Message.Msg == WM_RBUTTONDOWN ? mbRight : mbMiddle,
                    shift, x, y);
      break;
    // Only the three button-up messages reach this case.
    default:
      if (OnMouseUp)
        OnMouseUp(this, Message.Msg == WM_LBUTTONUP ? mbLeft : Message.Msg == WM_RBUTTONUP ? mbRight : mbMiddle,
                  shift, x, y);
      break;
  }
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      // Only the parts the flags mark as changed are copied, so moves and sizes made by the user
      // or the system reach the fields.
      if (!(pos->flags & SWP_NOMOVE)) {
        FLeft = pos->x;
        FTop = pos->y;
      }
      if (!(pos->flags & SWP_NOSIZE)) {
        FWidth = pos->cx;
        FHeight = pos->cy;
      }
      DefaultHandler(Message);
      return;
    }
    case WM_SIZE:
      DefaultHandler(Message);
      // Resize runs after the default handling has finished the new size.
      Resize();
      return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      // The window acts first, so a check box has changed its state before
      // its mouse-up event runs.
      DefaultHandler(Message);
      MouseMessage(Message);
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TForm* form = GetParentForm();
      // With KeyPreview the form sees a control's key first; a handler that sets the key to 0
      // keeps it from the control.
      if (form && form != this && form->KeyPreview) {
        WORD key = static_cast<WORD>(Message.WParam);
        form->DoKeyDown(key, KeyboardShiftState());
        if (key == 0) return;
      }
      DefaultHandler(Message);
      return;
    }
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // These messages reach the parent carrying the child's window in LParam. They are reflected
      // so the child handles its own click or colour; a zero LParam finds no control.
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(Message.LParam)))
        if (child != this && child->ReflectMessage(Message)) return;
      DefaultHandler(Message);
      return;
    case WM_NOTIFY:
      // A notification names its sender in the NMHDR that LParam points to.
      if (TControl* child = FromHandle(reinterpret_cast<const NMHDR*>(Message.LParam)->hwndFrom))
        if (child != this && child->ReflectMessage(Message)) return;
      DefaultHandler(Message);
      return;
    default:
      DefaultHandler(Message);
  }
}
