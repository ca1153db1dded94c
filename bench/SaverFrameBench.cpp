// The running saver's cost: CPU time per frame of the saver program against a
// bare Direct3D 9 loop that only clears and presents at the same pace on the
// same screen, and the time from starting the saver to its first frame on the
// screen. Run under the same Wine and X screen as the saver (640 x 480).
//   SaverFrameBench SAVER_PATH [SECONDS]
#include <windows.h>
#include <d3d9.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr DWORD FrameInterval = 100;

double CpuSeconds(HANDLE Process) {
  FILETIME Created, Exited, Kernel, User;
  GetProcessTimes(Process, &Created, &Exited, &Kernel, &User);
  auto Seconds = [](const FILETIME& T) {
    return double((uint64_t(T.dwHighDateTime) << 32) | T.dwLowDateTime) / 1e7;
  };
  return Seconds(Kernel) + Seconds(User);
}

COLORREF ScreenPixel(int X, int Y) {
  HDC DC = GetDC(nullptr);
  COLORREF C = GetPixel(DC, X, Y);
  ReleaseDC(nullptr, DC);
  return C;
}

// The bare loop: a full-screen device, cleared and presented every 100 ms.
double BareLoopCpuPerFrame(int Seconds) {
  WNDCLASSA Class{};
  Class.lpfnWndProc = DefWindowProcA;
  Class.hInstance = GetModuleHandleA(nullptr);
  Class.lpszClassName = "PxBareLoop";
  RegisterClassA(&Class);
  HWND Window = CreateWindowExA(0, "PxBareLoop", "bare", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                Class.hInstance, nullptr);
  IDirect3D9* D3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!D3D) return -1;
  D3DPRESENT_PARAMETERS P{};
  P.BackBufferWidth = 640;
  P.BackBufferHeight = 480;
  P.BackBufferFormat = D3DFMT_A8R8G8B8;
  P.SwapEffect = D3DSWAPEFFECT_DISCARD;
  P.hDeviceWindow = Window;
  P.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  IDirect3DDevice9* Device = nullptr;
  if (FAILED(D3D->CreateDevice(0, D3DDEVTYPE_HAL, Window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &P, &Device))) {
    D3D->Release();
    return -1;
  }
  timeBeginPeriod(1);
  const int Frames = Seconds * 10;
  const double Start = CpuSeconds(GetCurrentProcess());
  for (int i = 0; i < Frames; ++i) {
    const DWORD Tick = timeGetTime();
    MSG M;
    while (PeekMessageA(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&M);
    Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    Device->BeginScene();
    Device->EndScene();
    Device->Present(nullptr, nullptr, nullptr, nullptr);
    const int Rest = int(Tick + FrameInterval - timeGetTime());
    if (Rest > 3) Sleep(DWORD(Rest - 3));
    while (timeGetTime() - Tick < FrameInterval) {
    }
  }
  const double Cpu = CpuSeconds(GetCurrentProcess()) - Start;
  timeEndPeriod(1);
  Device->Release();
  D3D->Release();
  DestroyWindow(Window);
  return Cpu / Frames;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: SaverFrameBench SAVER_PATH [SECONDS]\n");
    return 2;
  }
  const int Seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  timeBeginPeriod(1);

  // The saver: time to its first picture, then its CPU time over whole seconds.
  const COLORREF Before = ScreenPixel(320, 240);
  std::string Line = std::string("\"") + argv[1] + "\" /s";
  STARTUPINFOA Startup{};
  Startup.cb = sizeof Startup;
  PROCESS_INFORMATION Info{};
  const DWORD Launched = timeGetTime();
  if (!CreateProcessA(nullptr, &Line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Info)) {
    std::fprintf(stderr, "cannot start %s\n", argv[1]);
    return 1;
  }
  DWORD FirstFrame = 0;
  while (timeGetTime() - Launched < 30000) {
    const COLORREF Now = ScreenPixel(320, 240);
    if (Now != Before && Now != 0) {
      FirstFrame = timeGetTime() - Launched;
      break;
    }
    Sleep(2);
  }
  Sleep(2000);
  const double CpuStart = CpuSeconds(Info.hProcess);
  Sleep(DWORD(Seconds) * 1000);
  const double SaverCpu = (CpuSeconds(Info.hProcess) - CpuStart) / (Seconds * 10);
  TerminateProcess(Info.hProcess, 0);
  WaitForSingleObject(Info.hProcess, 5000);
  CloseHandle(Info.hThread);
  CloseHandle(Info.hProcess);
  Sleep(1000);

  const double BareCpu = BareLoopCpuPerFrame(Seconds);
  std::printf("start to first frame on screen: %lu ms\n", static_cast<unsigned long>(FirstFrame));
  // Wine reports no times for another process; bench/saver-cpu.sh measures them
  // from the host instead.
  if (SaverCpu > 0)
    std::printf("saver CPU per frame:            %.3f ms\n", SaverCpu * 1000);
  else
    std::printf("saver CPU per frame:            not reported here (see bench/saver-cpu.sh)\n");
  std::printf("bare clear-and-present CPU:     %.3f ms per frame\n", BareCpu * 1000);
  timeEndPeriod(1);
  return 0;
}
