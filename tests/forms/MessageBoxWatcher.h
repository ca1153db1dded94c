// Test helper: watches for message boxes of one process, records each box's
// caption and text, and answers it with OK, so a test that makes a box never
// waits for a person.
#pragma once
#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TSeenBox {
  std::string Caption;
  std::string Text;
};

class TMessageBoxWatcher {
public:
  explicit TMessageBoxWatcher(DWORD ProcessId = GetCurrentProcessId()) : FProcessId(ProcessId) {
    FThread = std::thread([this] {
      while (!FStop) {
        {
          // A box that is gone may hand its handle on to a later one.
          std::lock_guard<std::mutex> lock(FMutex);
          std::vector<HWND> alive;
          for (HWND window : FAnswered)
            if (IsWindow(window)) alive.push_back(window);
          FAnswered.swap(alive);
        }
        EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(this));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~TMessageBoxWatcher() {
    FStop = true;
    FThread.join();
  }
  std::vector<TSeenBox> Seen() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FSeen;
  }
  // Waits up to Timeout for the Count-th box; true when it came.
  bool WaitFor(size_t Count, std::chrono::milliseconds Timeout) {
    const auto end = std::chrono::steady_clock::now() + Timeout;
    while (std::chrono::steady_clock::now() < end) {
      if (Seen().size() >= Count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Seen().size() >= Count;
  }

private:
  static std::string WindowText(HWND Window) {
    char text[2048] = {0};
    GetWindowTextA(Window, text, sizeof text);
    return text;
  }
  static BOOL CALLBACK CollectText(HWND Child, LPARAM Text) noexcept {
    char cls[64] = {0};
    GetClassNameA(Child, cls, sizeof cls);
    const std::string value = WindowText(Child);
    if (lstrcmpiA(cls, "Static") == 0 && !value.empty()) *reinterpret_cast<std::string*>(Text) += value;
    return TRUE;
  }
  static BOOL CALLBACK VisitWindow(HWND Window, LPARAM Self) noexcept {
    auto* self = reinterpret_cast<TMessageBoxWatcher*>(Self);
    DWORD pid = 0;
    GetWindowThreadProcessId(Window, &pid);
    char cls[64] = {0};
    GetClassNameA(Window, cls, sizeof cls);
    if (pid != self->FProcessId || std::string(cls) != "#32770" || !IsWindowVisible(Window)) return TRUE;
    {
      std::lock_guard<std::mutex> lock(self->FMutex);
      for (HWND answered : self->FAnswered)
        if (answered == Window) return TRUE;
      TSeenBox box{WindowText(Window), ""};
      EnumChildWindows(Window, CollectText, reinterpret_cast<LPARAM>(&box.Text));
      self->FSeen.push_back(box);
      self->FAnswered.push_back(Window);
    }
    PostMessageA(Window, WM_COMMAND, IDOK, 0);
    return TRUE;
  }

  DWORD FProcessId;
  std::atomic<bool> FStop{false};
  std::mutex FMutex;
  std::vector<TSeenBox> FSeen;
  std::vector<HWND> FAnswered;
  std::thread FThread;
};
