// A list of text entries, one selectable at a time. The entries are kept here
// and mirrored into the window, so the list works before its window exists.
// OnClick runs when the user changes the selection.
#pragma once
#include <string>
#include <vector>

#include "forms/Control.h"
#include "rtl/Exception.h"

// An index outside the list.
class EListError : public Exception {
public:
  using Exception::Exception;
};

class TListBox : public TControl {
public:
  explicit TListBox(TComponent* AOwner);

  int Count() const { return int(FItems.size()); }
  const std::string& Get(int Index) const { return FItems.at(size_t(Index)); }
  // Replaces entry Index; at Index == Count it appends.
  void Put(int Index, const std::string& Text);
  void Add(const std::string& Text);
  void Delete(int Index);
  void Clear();
  // -1 when nothing is selected.
  int GetItemIndex();
  void SetItemIndex(int Index);
  int ItemHeight = 13;
  int ScrollWidth = 0;  // the horizontal range in pixels; 0: no horizontal scrolling

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool ReflectMessage(TMessage& Message) override;

private:
  std::vector<std::string> FItems;
  int FItemIndex = -1;
};
