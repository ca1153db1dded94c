// A text on its parent's background, drawn in its font's colour. With AutoSize
// it takes the size of its text; a lone CR, like CR LF, breaks the line.
#pragma once
#include "forms/Control.h"

class TLabel : public TControl {
public:
  explicit TLabel(TComponent* AOwner);

  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AutoSize);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool WordWrap);
  void SetCaption(const std::string& Caption) override;
  void WndProc(TMessage& Message) override;

protected:
  void FontChanged() override;

private:
  UINT TextFormat() const;
  void AdjustBounds();
  bool FAutoSize = true;
  bool FWordWrap = false;
};
