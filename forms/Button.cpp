/*
 * A push button on the system BUTTON class, 75 by 25 by default; the BN_CLICKED command its parent
 * reflects to it runs Click.
 */
#include "forms/Button.h"

TButton::TButton(TComponent* AOwner) : TControl(AOwner) {
  FWidth = 75;
  FHeight = 25;
}

void TButton::CreateParams(TCreateParams& Params) {
  TControl::CreateParams(Params);
  Params.WinClassName = "BUTTON";
  Params.Style |= WS_TABSTOP | BS_PUSHBUTTON;
}

bool TButton::ReflectMessage(TMessage& Message) {
  if (Message.Msg != WM_COMMAND || HIWORD(Message.WParam) != BN_CLICKED) return false;
  Click();
  Message.Result = 0;
  return true;
}
