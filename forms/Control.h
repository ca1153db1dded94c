// A control of the form layer: one window with its position, caption, font,
// colour and mouse events. Controls made on our own window class paint
// themselves; controls on a system class (buttons, later check boxes and list
// boxes) are subclassed so that their messages pass through WndProc as well.
// A parent hands the notifications of its children back to them (ReflectMessage),
// so each control answers its own clicks and colours.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/Color.h"
#include "forms/Component.h"
#include "forms/Events.h"
#include "forms/Font.h"

class TForm;

// What CreateWindowExA is called with; a form may change it before its window exists.
struct TCreateParams {
  std::string WinClassName;
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
};

class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TControl* GetParent() const { return FParent; }
  void SetParent(TControl* AParent);
  const std::vector<TControl*>& Controls() const { return FControls; }
  // The form this control lies on (itself for a form); null when it lies on none.
  TForm* GetParentForm();

  // The window, made on first use (with its parent's first).
  HWND GetHandle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  static TControl* FromHandle(HWND Window);

  int GetLeft();
  int GetTop();
  int GetWidth();
  int GetHeight();
  void SetLeft(int Left) { SetBounds(Left, GetTop(), GetWidth(), GetHeight()); }
  void SetTop(int Top) { SetBounds(GetLeft(), Top, GetWidth(), GetHeight()); }
  void SetWidth(int Width) { SetBounds(GetLeft(), GetTop(), Width, GetHeight()); }
  void SetHeight(int Height) { SetBounds(GetLeft(), GetTop(), GetWidth(), Height); }
  virtual void SetBounds(int Left, int Top, int Width, int Height);
  virtual int GetClientWidth();
  virtual int GetClientHeight();
  virtual void SetClientWidth(int Width);
  virtual void SetClientHeight(int Height);

  std::string GetCaption() const { return FCaption; }
  virtual void SetCaption(const std::string& Caption);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Color);
  // The colour drawn: the parent's while ParentColor holds.
  TColor EffectiveColor() const;
  bool ParentColor = false;
  TFont& Font() { return FFont; }
  void SetFont(const TFont& Font) { FFont = Font; }
  bool ParentFont = true;
  bool GetVisible() const { return FVisible; }
  virtual void SetVisible(bool Visible);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Enabled);
  // The place among its parent's controls that Tab visits; -1 (none given)
  // comes after every given one. Any order of setting gives the same result.
  int GetTabOrder() const { return FTabOrder; }
  void SetTabOrder(int TabOrder);

  TNotifyEvent OnClick;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;

  // Every message of the window comes here; an override that handles a message
  // sets its Result, and passes the others to the inherited WndProc.
  virtual void WndProc(TMessage& Message);

protected:
  virtual void CreateParams(TCreateParams& Params);
  // Makes the window; a form overrides it to apply its sizes afterwards.
  virtual void CreateWnd();
  // What the window does with a message nobody handled.
  void DefaultHandler(TMessage& Message);
  // A notification or colour query the parent received for this control.
  virtual bool ReflectMessage(TMessage& Message);
  virtual void Click();
  virtual void FontChanged();
  virtual void Resize();
  // The control lies on its parent's client area rather than on the desktop.
  bool IsChild() const { return FParent != nullptr; }
  void Invalidate();

  std::string FCaption;
  TColor FColor = clBtnFace;
  TFont FFont;
  bool FVisible = true;
  bool FEnabled = true;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;

private:
  friend LRESULT CALLBACK PxWindowProc(HWND, UINT, WPARAM, LPARAM) noexcept;
  friend LRESULT CALLBACK PxSubclassProc(HWND, UINT, WPARAM, LPARAM) noexcept;
  LRESULT Dispatch(UINT Msg, WPARAM WParam, LPARAM LParam);
  void Attach(HWND Window);
  void Detach();
  void DestroyHandle();
  void MouseMessage(TMessage& Message);
  void ArrangeTabOrder();
  void ChangeUsability(bool Usable, const std::function<void()>& Change);

  TControl* FParent = nullptr;
  int FTabOrder = -1;
  std::vector<TControl*> FControls;
  HWND FHandle = nullptr;
  WNDPROC FSystemProc = nullptr;  // the class's own procedure of a subclassed system control
  bool FDestroying = false;
};

// The shift state of the keyboard now.
TShiftState KeyboardShiftState();
// The window class our own forms and controls are made on.
const char* PxWindowClassName();
