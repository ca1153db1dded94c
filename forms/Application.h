// The application object: its title and hidden application window (which owns
// the taskbar button), the forms it creates and owns, the message loop with its
// idle event and the dialog keys of the forms, and the default handler that
// reports an exception of a form.
#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "forms/Component.h"
#include "forms/Events.h"
#include "forms/Form.h"

class TApplicationEvents;

class TApplication : public TComponent {
public:
  TApplication();

  // Makes the application window.
  void Initialize();
  std::string GetTitle() const { return FTitle; }
  void SetTitle(const std::string& Title);
  // The application window; null before Initialize.
  HWND GetHandle() const { return FHandle; }
  TForm* GetMainForm() const { return FMainForm; }
  // Whether Run makes the main form visible.
  bool ShowMainForm = true;
  // The full path of the program file.
  std::string ExeName() const;

  // Creates a form owned by the application. Reference holds the form before
  // its OnCreate runs; the first form created becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    FinishCreation(Reference);
  }

  // Shows the main form and runs the message loop until the application
  // terminates, then frees every form. Without a main form it returns at once.
  void Run();
  // Handles every message waiting, without idling.
  void ProcessMessages();
  // Handles one message, or idles when none waits.
  void HandleMessage();
  void Terminate();
  bool GetTerminated() const { return FTerminated; }

  // Reports the exception being handled; call it inside a catch block only.
  // OnException, when set, is called instead of the message box.
  void HandleException(TObject* Sender);
  // The one path of every entry from Windows into a handler: runs Body and
  // reports whatever leaves it, so nothing unwinds through the system's frames.
  // False when Body was stopped by an exception.
  bool Guarded(TObject* Sender, const std::function<void()>& Body) noexcept;
  // The error box: the message, captioned with the title.
  void ShowException(const std::string& Message);
  // A message box owned by the active window of the program.
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags);

  // Called whenever the message queue is empty; Done starts true, and a
  // handler that sets it false is called again at once instead of waiting.
  TIdleEvent OnIdle;
  std::function<void(TObject* Sender, const std::exception& E)> OnException;

private:
  friend class TApplicationEvents;
  void FinishCreation(TForm* Form);
  bool ProcessMessage(MSG& Message);
  // Tab, the arrows, Enter and Esc on a control of one of our forms.
  bool IsDialogKey(MSG& Message);
  // The control with the focus, noted on its form for when the form is activated again.
  void NoteFocus();
  void Idle();

  std::string FTitle;
  HWND FHandle = nullptr;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::vector<TApplicationEvents*> FEvents;
};

extern TApplication* Application;
