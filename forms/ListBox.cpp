/*
 * Keeps the entries and selection in FItems and FItemIndex and, once the window exists, repeats
 * each change on it by list-box messages; CreateWnd fills a new window from the stored copy. A
 * reflected selection change runs Click.
 */
#include "forms/ListBox.h"

namespace {
std::string OutOfBounds(int Index) { return "リストのインデックス (" + std::to_string(Index) + ") が範囲外です。"; }
}  // namespace

TListBox::TListBox(TComponent* AOwner) : TControl(AOwner) {
  FColor = clWindow;
  FWidth = 121;
  FHeight = 97;
}

void TListBox::CreateParams(TCreateParams& Params) {
  TControl::CreateParams(Params);
  Params.WinClassName = "LISTBOX";
  Params.Style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (ScrollWidth > 0 ? WS_HSCROLL : 0);
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::CreateWnd() {
  TControl::CreateWnd();
  HWND window = GetHandle();
  SendMessageA(window, LB_SETITEMHEIGHT, 0, ItemHeight);
  if (ScrollWidth > 0) SendMessageA(window, LB_SETHORIZONTALEXTENT, ScrollWidth, 0);
  for (const std::string& item : FItems) SendMessageA(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // An FItemIndex of -1 clears the selection, since LB_SETCURSEL takes -1 as no selection.
  SendMessageA(window, LB_SETCURSEL, FItemIndex, 0);
}

void TListBox::Put(int Index, const std::string& Text) {
  if (Index == Count()) {
    Add(Text);
    return;
  }
  if (Index < 0 || Index > Count()) throw EListError(OutOfBounds(Index));
  // Replacing is a delete and an insert, which drops the selection, so the index read beforehand
  // is set back afterwards.
  const int selected = GetItemIndex();
  FItems[size_t(Index)] = Text;
  if (HandleAllocated()) {
    SendMessageA(GetHandle(), LB_DELETESTRING, Index, 0);
    SendMessageA(GetHandle(), LB_INSERTSTRING, Index, reinterpret_cast<LPARAM>(Text.c_str()));
  }
  SetItemIndex(selected);
}

void TListBox::Add(const std::string& Text) {
  FItems.push_back(Text);
  if (HandleAllocated()) SendMessageA(GetHandle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text.c_str()));
}

void TListBox::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EListError(OutOfBounds(Index));
  FItems.erase(FItems.begin() + Index);
  if (HandleAllocated()) SendMessageA(GetHandle(), LB_DELETESTRING, Index, 0);
  // The selection is dropped after any delete, even of an entry away from the selected one.
  FItemIndex = -1;
}

void TListBox::Clear() {
  FItems.clear();
  if (HandleAllocated()) SendMessageA(GetHandle(), LB_RESETCONTENT, 0, 0);
  FItemIndex = -1;
}

int TListBox::GetItemIndex() {
  // With a window, the selection the user made lives there, so it is read back and cached in
  // FItemIndex.
  if (HandleAllocated()) FItemIndex = int(SendMessageA(GetHandle(), LB_GETCURSEL, 0, 0));
  return FItemIndex;
}

void TListBox::SetItemIndex(int Index) {
  // Example: with 3 entries, SetItemIndex(3) or SetItemIndex(-5) stores -1 and clears the
  // selection.
  FItemIndex = Index >= 0 && Index < Count() ? Index : -1;
  if (HandleAllocated()) SendMessageA(GetHandle(), LB_SETCURSEL, FItemIndex, 0);
}

bool TListBox::ReflectMessage(TMessage& Message) {
  if (Message.Msg != WM_COMMAND || HIWORD(Message.WParam) != LBN_SELCHANGE) return false;
  Click();
  Message.Result = 0;
  return true;
}
