/*
 * Provides the application window, the message loop and exception reporting for the form layer.
 * Initialize makes a zero-sized popup window, and a close request on that window is passed on to
 * the main form. FinishCreation completes each created form and takes the first one as the main
 * form. Run shows that form and calls HandleMessage until FTerminated is set, by Terminate or by a
 * WM_QUIT, then frees every component the application owns and resets its state, so Run can start
 * again. Each entry from Windows goes through Guarded, which hands exceptions to HandleException.
 */
#include "forms/Application.h"

#include <new>

#include "forms/ApplicationEvents.h"
#include "forms/OSError.h"

namespace {
const char* const kApplicationClass = "TPxApplication";
const char* const kUnknownException = "原因の分からないエラーが起きました。";
const char* const kOutOfMemory = "メモリが足りません。";

// Returning 0 keeps DefWindowProcA from destroying the application window; the main form decides
// through its own Close, run guarded because this is an entry from Windows.
LRESULT CALLBACK ApplicationWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg == WM_CLOSE) {
    if (TForm* main = Application->GetMainForm()) Application->Guarded(main, [main] { main->Close(); });
    return 0;
  }
  return DefWindowProcA(Window, Msg, WParam, LParam);
}

TApplication TheApplication;
}  // namespace

TApplication* Application = &TheApplication;

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::Initialize() {
  // A second call keeps the existing window.
  if (FHandle) return;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ApplicationWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kApplicationClass;
  RegisterClassA(&wc);
  // A zero-sized window: visible, it carries the taskbar button of every form.
  FHandle = CreateWindowExA(0, kApplicationClass, FTitle.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!FHandle) RaiseLastOSError(WindowNotMade);
  // SW_SHOWNOACTIVATE shows the window without taking activation from any form.
  ShowWindow(FHandle, SW_SHOWNOACTIVATE);
}

void TApplication::SetTitle(const std::string& Title) {
  FTitle = Title;
  if (FHandle) SetWindowTextA(FHandle, FTitle.c_str());
}

std::string TApplication::ExeName() const {
  // The buffer is one byte longer than the size passed, so even a truncated path ends in a zero.
  char path[MAX_PATH + 1] = {0};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length <= MAX_PATH ? length : 0);
}

void TApplication::FinishCreation(TForm* Form) {
  Form->AfterConstruction();
  // Only the first form becomes the main form, and only after its window exists; if GetHandle
  // throws, FMainForm stays null.
  if (!FMainForm) {
    Form->GetHandle();  // a window that cannot be made fails the creation here
    FMainForm = Form;
  }
}

void TApplication::Run() {
  if (FMainForm) {
    if (ShowMainForm) FMainForm->Show();
    while (!FTerminated) HandleMessage();
  }
  // The quit message Terminate posted must not end a message box shown later,
  // one of a form's destruction included.
  MSG message;
  while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  DestroyComponents();
  // Clearing these lets a later Run start without a main form or a pending stop.
  FMainForm = nullptr;
  FTerminated = false;
}

bool TApplication::ProcessMessage(MSG& Message) {
  // An empty queue returns false, which lets HandleMessage idle.
  if (!PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Message.message == WM_QUIT) {
    // WM_QUIT is never dispatched; it only ends Run's loop.
    FTerminated = true;
  } else if (!IsDialogKey(Message)) {
    TranslateMessage(&Message);
    DispatchMessageA(&Message);
  }
  NoteFocus();
  return true;
}

bool TApplication::IsDialogKey(MSG& Message) {
  if (Message.message < WM_KEYFIRST || Message.message > WM_KEYLAST) return false;
  // The root window of the key's target is looked up as one of our forms; a foreign window gives
  // null and the key is dispatched normally.
  auto* form = dynamic_cast<TForm*>(TControl::FromHandle(GetAncestor(Message.hwnd, GA_ROOT)));
  // A form with no control focused takes every key itself.
  return form && form->GetHandle() != Message.hwnd && form->DialogKey(Message);
}

void TApplication::NoteFocus() {
  HWND focus = GetFocus();
  if (auto* form = dynamic_cast<TForm*>(TControl::FromHandle(GetAncestor(focus, GA_ROOT))))
    form->NoteFocus(focus);
}

void TApplication::ProcessMessages() {
  MSG message;
  while (ProcessMessage(message)) {
  }
}

void TApplication::HandleMessage() {
  MSG message;
  if (!ProcessMessage(message)) Idle();
}

void TApplication::Idle() {
  bool done = true;
  // An exception from a handler is reported, and the rest of this pass is skipped; done keeps
  // whatever value it had reached.
  Guarded(this, [&] {
    if (OnIdle) OnIdle(this, done);
    // The list is copied, so a handler that makes or frees a TApplicationEvents does not disturb
    // the loop.
    for (TApplicationEvents* events : std::vector<TApplicationEvents*>(FEvents))
      if (events->OnIdle) events->OnIdle(events, done);
  });
  // Waiting is skipped when a handler cleared done or Terminate ran, so the loop comes back at
  // once.
  if (done && !FTerminated) WaitMessage();
}

void TApplication::Terminate() {
  // The flag ends Run's loop even before the posted WM_QUIT is read.
  FTerminated = true;
  PostQuitMessage(0);
}

void TApplication::HandleException(TObject* Sender) {
  try {
    // Rethrowing sorts the active exception by type; with no active exception the language calls
    // std::terminate.
    throw;
  } catch (const std::exception& e) {
    if (OnException)
      OnException(Sender, e);
    else
      ShowException(dynamic_cast<const std::bad_alloc*>(&e) ? kOutOfMemory : e.what());
  } catch (...) {
    ShowException(kUnknownException);
  }
}

// Because of noexcept, an exception thrown by OnException or the message box ends the program
// through std::terminate.
bool TApplication::Guarded(TObject* Sender, const std::function<void()>& Body) noexcept {
  try {
    Body();
    return true;
  } catch (...) {
    HandleException(Sender);
    return false;
  }
}

void TApplication::ShowException(const std::string& Message) {
  MessageBox(Message, FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  // The box is owned by the calling thread's active window, or by no window when none is active.
  return ::MessageBoxA(GetActiveWindow(), Text.c_str(), Caption.c_str(), Flags);
}
