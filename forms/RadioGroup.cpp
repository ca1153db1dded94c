#include "forms/RadioGroup.h"

#include <algorithm>

#include "forms/ControlColors.h"

namespace {
// Button identifiers start above the ones dialogs give their own controls.
constexpr int FirstButtonId = 100;
}  // namespace

TRadioGroup::TRadioGroup(TComponent* AOwner) : TControl(AOwner) {
  ParentColor = true;
  FWidth = 185;
  FHeight = 105;
}

void TRadioGroup::CreateParams(TCreateParams& Params) {
  TControl::CreateParams(Params);
  Params.WinClassName = "BUTTON";
  Params.Style |= BS_GROUPBOX | WS_CLIPCHILDREN;
  // The dialog keys look into the frame for its buttons.
  Params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TRadioGroup::CreateWnd() {
  TControl::CreateWnd();
  FButtons.clear();
  if (Items.empty()) return;
  // The items share the frame's height below its caption line.
  const int top = -FFont.GetHeight() + 4, left = 8;
  const int each = (FHeight - top - 4) / int(Items.size());
  for (size_t i = 0; i < Items.size(); ++i) {
    HWND button = CreateWindowExA(0, "BUTTON", Items[i].c_str(),
                                  WS_CHILD | WS_VISIBLE | (i == 0 ? WS_GROUP : 0) | BS_RADIOBUTTON, left,
                                  top + int(i) * each, FWidth - left - 4, each, GetHandle(),
                                  reinterpret_cast<HMENU>(intptr_t(FirstButtonId + int(i))),
                                  GetModuleHandleA(nullptr), nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.GetHandle()), FALSE);
    FButtons.push_back(button);
  }
  ShowSelection();
}

// Tab enters the group at its chosen button (the first while none is chosen);
// the arrows move among the buttons. The focus inside the group follows the
// chosen button, so that a choice undone from code leaves it on no unchosen one.
void TRadioGroup::ShowSelection() {
  const HWND focus = GetFocus();
  for (size_t i = 0; i < FButtons.size(); ++i) {
    SendMessageA(FButtons[i], BM_SETCHECK, int(i) == FItemIndex ? BST_CHECKED : BST_UNCHECKED, 0);
    const LONG_PTR style = GetWindowLongPtrA(FButtons[i], GWL_STYLE);
    const bool stop = int(i) == (FItemIndex >= 0 ? FItemIndex : 0);
    SetWindowLongPtrA(FButtons[i], GWL_STYLE, stop ? style | WS_TABSTOP : style & ~LONG_PTR(WS_TABSTOP));
  }
  if (FItemIndex >= 0 && size_t(FItemIndex) < FButtons.size() && focus != FButtons[size_t(FItemIndex)] &&
      std::find(FButtons.begin(), FButtons.end(), focus) != FButtons.end())
    SetFocus(FButtons[size_t(FItemIndex)]);
}

void TRadioGroup::SetItemIndex(int Index) {
  if (Index < -1 || Index >= int(Items.size())) Index = -1;
  if (Index == FItemIndex) return;
  FItemIndex = Index;
  ShowSelection();
  Click();
}

void TRadioGroup::FontChanged() {
  TControl::FontChanged();
  for (HWND button : FButtons)
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.GetHandle()), TRUE);
}

bool TRadioGroup::ReflectMessage(TMessage& Message) {
  if (Message.Msg != WM_CTLCOLORSTATIC && Message.Msg != WM_CTLCOLORBTN) return false;
  Message.Result = AnswerColorQuery(*this, reinterpret_cast<HDC>(Message.WParam), FBrush);
  return true;
}

void TRadioGroup::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_COMMAND: {
      const int index = int(LOWORD(Message.WParam)) - FirstButtonId;
      if (HIWORD(Message.WParam) == BN_CLICKED && index >= 0 && index < int(FButtons.size())) {
        SetItemIndex(index);
        Message.Result = 0;
        return;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The buttons ask their frame, which answers in its own colours.
      Message.Result = AnswerColorQuery(*this, reinterpret_cast<HDC>(Message.WParam), FBrush);
      return;
    case WM_ERASEBKGND:
      FillBackground(*this, reinterpret_cast<HDC>(Message.WParam));
      Message.Result = 1;
      return;
    default:
      break;
  }
  TControl::WndProc(Message);
}
