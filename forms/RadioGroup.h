// A framed group of radio buttons, one per item, stacked in the frame. The
// selected item is ours: a user's click and an index set from code go through
// SetItemIndex, which runs OnClick only when the selection changes.
#pragma once
#include <string>
#include <vector>

#include "forms/Control.h"
#include "forms/GdiObject.h"

class TRadioGroup : public TControl {
public:
  explicit TRadioGroup(TComponent* AOwner);

  // Set before the window is made.
  std::vector<std::string> Items;
  // -1 when no item is selected.
  int GetItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Index);

  void WndProc(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool ReflectMessage(TMessage& Message) override;
  void FontChanged() override;

private:
  void ShowSelection();
  std::vector<HWND> FButtons;  // children of the frame, destroyed with it
  int FItemIndex = -1;
  TGdiObject FBrush;
};
