// A top-level window with the events of a form description: creation and
// destruction, showing, closing (with its query), keys (with key preview),
// mouse, resizing and painting. Its controls are worked from the keyboard as
// in a dialog box: Tab in their tab order, the arrows inside a radio group,
// Enter on the focused or default button, Esc on the cancel button; the focused
// control is given back whenever the form is activated again. The keyboard
// never loses the form: a focused control that is disabled or hidden hands the
// focus to the next tab stop and gets it back when usable again, and Tab with
// the focus nowhere reaches the first tab stop. A form that answers a window
// message itself overrides WndProc and passes every other message to
// TForm::WndProc.
#pragma once
#include "forms/Control.h"

class TButton;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TBorderIcons = unsigned;
enum : TBorderIcons { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

enum TPosition { poDesigned, poScreenCenter, poDesktopCenter };

using TModalResult = int;
enum : TModalResult { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrYes = IDYES, mrNo = IDNO };

class TForm : public TControl {
public:
  explicit TForm(TComponent* AOwner);

  TFormBorderStyle BorderStyle = bsSizeable;
  TBorderIcons BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition Position = poDesigned;
  // Key presses on any control of the form reach OnKeyDown first.
  bool KeyPreview = false;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TKeyEvent OnKeyDown;

  void Show();
  void Hide() { SetVisible(false); }
  // Asks OnCloseQuery, runs OnClose, then hides the form; closing the main form
  // ends the application. Inside ShowModal it ends the modal loop instead.
  void Close();
  bool CloseQuery();
  // Shows the form with every other window of the program disabled until
  // ModalResult is set or the form is closed; returns ModalResult.
  TModalResult ShowModal();
  TModalResult ModalResult = mrNone;

  void SetVisible(bool Visible) override;
  void SetBounds(int Left, int Top, int Width, int Height) override;
  void SetClientWidth(int Width) override;
  void SetClientHeight(int Height) override;
  int GetClientWidth() override;
  int GetClientHeight() override;
  // The device context of the paint in progress, for OnPaint.
  HDC PaintDC() const { return FPaintDC; }

  void DoKeyDown(WORD& Key, TShiftState Shift);
  // A key message for one of the form's controls that the dialog keys take;
  // true when it was handled so. A form that previews keys takes them itself.
  bool DialogKey(MSG& Message);
  // Window, a control of the form, has the focus.
  void NoteFocus(HWND Window);
  // Control is about to be disabled or hidden: if it holds the focus, the focus
  // moves on to the next tab stop.
  void ControlLeaving(TControl* Control);
  // Control is enabled or shown again: the focus taken from it comes back,
  // unless the user has put it elsewhere meanwhile.
  void ControlReturned(TControl* Control);
  // The end of creation: the components' Loaded steps, then OnCreate. An
  // exception of OnCreate is reported and the form is created all the same.
  void AfterConstruction();
  void BeforeDestruction() override;
  void WndProc(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

private:
  void CloseModal();
  void RestoreFocus();
  bool TabIntoForm(bool Backwards);
  TButton* FindButton(bool TButton::*Role);
  LRESULT DefaultButtonId();
  void ApplyClientSize();
  int FClientWidth = -1, FClientHeight = -1;  // asked for before the window existed
  bool FModal = false;
  bool FShown = false;
  HDC FPaintDC = nullptr;
  HWND FFocused = nullptr;  // the control that had the focus last
  // The control whose disabling or hiding moved the focus, and where it went.
  HWND FFocusOwner = nullptr;
  HWND FFocusStandIn = nullptr;
};
