/*
 * A check box on the system BUTTON class whose state lives in FChecked: CreateWnd copies the state
 * into a new window, and SetChecked pushes each change to the window and runs Click.
 */
#include "forms/CheckBox.h"

#include "forms/ControlColors.h"

TCheckBox::TCheckBox(TComponent* AOwner) : TControl(AOwner) {
  ParentColor = true;
  FWidth = 97;
  FHeight = 17;
}

void TCheckBox::CreateParams(TCreateParams& Params) {
  TControl::CreateParams(Params);
  Params.WinClassName = "BUTTON";
  // Not an automatic box: the window shows what SetChecked decided.
  Params.Style |= WS_TABSTOP | BS_CHECKBOX;
}

void TCheckBox::CreateWnd() {
  TControl::CreateWnd();
  SendMessageA(GetHandle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetChecked(bool Checked) {
  // Setting the current state again does nothing, so Click runs only on a real change.
  if (Checked == FChecked) return;
  FChecked = Checked;
  if (HandleAllocated()) SendMessageA(GetHandle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
  Click();
}

bool TCheckBox::ReflectMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_COMMAND:
      if (HIWORD(Message.WParam) != BN_CLICKED) return false;
      // The BS_CHECKBOX window does not flip itself, so a click changes the state only here.
      SetChecked(!FChecked);
      Message.Result = 0;
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The colour queries a parent reflects here are answered by AnswerColorQuery, with FBrush
      // passed along.
      Message.Result = AnswerColorQuery(*this, reinterpret_cast<HDC>(Message.WParam), FBrush);
      return true;
    default:
      return false;
  }
}
