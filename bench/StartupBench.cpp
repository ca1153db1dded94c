// The saver's start-up: where its time goes, and how long its first frame takes
// to reach the screen against a bare program that creates the same full-screen
// device and one 1024 x 512 texture. Run under Wine on a 640 x 480 X screen.
//   StartupBench phases DATA_FOLDER [ROUNDS]
//       the creation steps of the saver form, in its order, on the real device,
//       each timed in-process (milliseconds, each of ROUNDS, default 3; the
//       first is the cold start), with the parts that the saver no longer waits
//       for (indented): the system libraries of the dialogs, the font list
//   StartupBench launch SAVER_PATH [ROUNDS]
//       ROUNDS times (default 3) the saver ("/s") and this program's bare mode,
//       one after the other: milliseconds from the launch to the first frame on
//       the screen, and their ratio
//   StartupBench bare
//       the bare program itself: shows its texture for two seconds
#include <windows.h>
#include <d3d9.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/OrvArc.h"
#include "forms/Bitmap.h"
#include "forms/JPEGImage.h"
#include "graphics/GXOwnerWindow.h"
#include "graphics/GXQuoxa.h"
#include "graphics/GXTexture.h"
#include "rtl/ScreenFonts.h"
#include "saver/BitmapStream.h"
#include "saver/PelloranthGame.h"
#include "saver/Random.h"
#include "saver/SaverScreen.h"
#include "saver/SaverSettings.h"

namespace {
constexpr int ScreenW = 640, ScreenH = 480;
// The bare program's picture, and what the launcher waits for on the screen.
constexpr COLORREF BareColor = RGB(0x20, 0x50, 0xA0);
constexpr int ProbeX = 600, ProbeY = 300;

double Now() {
  LARGE_INTEGER T, F;
  QueryPerformanceCounter(&T);
  QueryPerformanceFrequency(&F);
  return double(T.QuadPart) * 1000.0 / double(F.QuadPart);
}

HWND PopupWindow(const char* Title) {
  WNDCLASSA Class{};
  Class.lpfnWndProc = DefWindowProcA;
  Class.hInstance = GetModuleHandleA(nullptr);
  Class.lpszClassName = "PxStartupBench";
  RegisterClassA(&Class);
  return CreateWindowExA(0, "PxStartupBench", Title, WS_POPUP | WS_VISIBLE, 0, 0, ScreenW, ScreenH, nullptr, nullptr,
                         Class.hInstance, nullptr);
}

void PumpMessages() {
  MSG M;
  while (PeekMessageA(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&M);
}

// ---- bare ------------------------------------------------------------------

int Bare(bool Report) {
  double T0 = Now();
  auto Mark = [&](const char* What) {
    if (Report) std::printf("%8.1f ms  bare: %s\n", Now() - T0, What);
    T0 = Now();
  };
  HWND Window = PopupWindow("bare");
  IDirect3D9* D3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!D3D) return 1;
  D3DPRESENT_PARAMETERS P{};
  P.BackBufferWidth = ScreenW;
  P.BackBufferHeight = ScreenH;
  P.BackBufferFormat = D3DFMT_A8R8G8B8;
  P.SwapEffect = D3DSWAPEFFECT_DISCARD;
  P.hDeviceWindow = Window;
  P.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  IDirect3DDevice9* Device = nullptr;
  if (FAILED(D3D->CreateDevice(0, D3DDEVTYPE_HAL, Window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &P, &Device))) return 1;
  Mark("Direct3D object and full-screen device");
  IDirect3DTexture9* Texture = nullptr;
  if (FAILED(Device->CreateTexture(1024, 512, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &Texture, nullptr))) return 1;
  D3DLOCKED_RECT L{};
  Texture->LockRect(0, &L, nullptr, 0);
  for (int Y = 0; Y < 512; ++Y) {
    auto* Row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(L.pBits) + Y * L.Pitch);
    for (int X = 0; X < 1024; ++X)
      Row[X] = 0xFF000000 | GetRValue(BareColor) << 16 | GetGValue(BareColor) << 8 | GetBValue(BareColor);
  }
  Texture->UnlockRect(0);
  Mark("texture");
  struct TVertex {
    float X, Y, Z, RHW;
    DWORD Color;
    float U, V;
  };
  const TVertex Quad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                           {ScreenW, 0, 0, 1, 0xFFFFFFFF, 0.625f, 0},
                           {0, ScreenH, 0, 1, 0xFFFFFFFF, 0, 0.9375f},
                           {ScreenW, ScreenH, 0, 1, 0xFFFFFFFF, 0.625f, 0.9375f}};
  const DWORD Start = timeGetTime();
  while (timeGetTime() - Start < 2000) {
    PumpMessages();
    Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    Device->BeginScene();
    Device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    Device->SetTexture(0, Texture);
    Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(TVertex));
    Device->SetTexture(0, nullptr);
    Device->EndScene();
    Device->Present(nullptr, nullptr, nullptr, nullptr);
    Mark("frame");
    Sleep(100);
    T0 = Now();
  }
  Texture->Release();
  Device->Release();
  D3D->Release();
  DestroyWindow(Window);
  return 0;
}

// ---- launch ----------------------------------------------------------------

COLORREF ScreenPixel() {
  HDC DC = GetDC(nullptr);
  const COLORREF C = GetPixel(DC, ProbeX, ProbeY);
  ReleaseDC(nullptr, DC);
  return C;
}

// Milliseconds from starting Line to a frame on the screen: the probe pixel
// shows something that is neither the screen before, nor black, nor a window's
// empty grey. -1 when nothing came within 30 s.
double FirstFrame(std::string Line) {
  const COLORREF Before = ScreenPixel(), Grey = GetSysColor(COLOR_BTNFACE);
  STARTUPINFOA Startup{};
  Startup.cb = sizeof Startup;
  PROCESS_INFORMATION Info{};
  const double Launched = Now();
  if (!CreateProcessA(nullptr, &Line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Info)) return -1;
  double Shown = -1;
  while (Now() - Launched < 30000) {
    const COLORREF C = ScreenPixel();
    if (C != Before && C != 0 && C != Grey && C != CLR_INVALID) {
      Shown = Now() - Launched;
      break;
    }
    Sleep(1);
  }
  // Either program ends by itself or is ended here; the screen goes back to black.
  if (WaitForSingleObject(Info.hProcess, 3000) == WAIT_TIMEOUT) TerminateProcess(Info.hProcess, 0);
  WaitForSingleObject(Info.hProcess, 5000);
  CloseHandle(Info.hThread);
  CloseHandle(Info.hProcess);
  Sleep(1000);
  return Shown;
}

int Launch(const std::string& Saver, int Rounds) {
  char Self[MAX_PATH];
  GetModuleFileNameA(nullptr, Self, MAX_PATH);
  double SaverSum = 0, BareSum = 0;
  for (int r = 1; r <= Rounds; ++r) {
    const double S = FirstFrame("\"" + Saver + "\" /s");
    const double B = FirstFrame("\"" + std::string(Self) + "\" bare");
    std::printf("round %d: saver %.0f ms, bare %.0f ms, ratio %.2f\n", r, S, B, B > 0 ? S / B : 0.0);
    SaverSum += S;
    BareSum += B;
  }
  std::printf("mean:    saver %.0f ms, bare %.0f ms, ratio %.2f\n", SaverSum / Rounds, BareSum / Rounds,
              BareSum > 0 ? SaverSum / BareSum : 0.0);
  return 0;
}

// ---- phases ----------------------------------------------------------------

class TPopupOwner : public TGXOwnerWindow {
public:
  TPopupOwner() : FHandle(PopupWindow("phases")) {}
  ~TPopupOwner() override { DestroyWindow(FHandle); }
  HWND GetHandle() override { return FHandle; }
  int32_t GetClientWidth() override { return ScreenW; }
  int32_t GetClientHeight() override { return ScreenH; }
  int32_t GetWidth() override { return ScreenW; }
  int32_t GetHeight() override { return ScreenH; }
  int32_t GetLeft() override { return 0; }
  int32_t GetTop() override { return 0; }

private:
  HWND FHandle;
};

// The game's host over the saver's screen, as the saver form is.
class TBenchHost : public TGameHost {
public:
  TSaverScreen* Screen = nullptr;
  TRandom Generator{GetTickCount()};
  void SetTextTexture(const TTextTexture& Texture, const std::string& Text, TTextWriterKind Writer) override {
    Screen->SetTextTexture(Screen->TextureOf(Texture), Text, Screen->WriterOf(Writer));
  }
  void RenderFrame() override { Screen->RenderFrame(); }
  void PlaySound(const std::string&) override {}
  uint32_t TimeGetTime() override { return timeGetTime(); }
  int32_t Random(int32_t Range) override { return Generator.Random(Range); }
};

struct TPhase {
  const char* Name;
  std::vector<double> Rounds;
};

int Phases(std::string Data, int Rounds) {
  if (!Data.empty() && Data.back() != '\\') Data += '\\';
  std::vector<TPhase> Times;
  for (int r = 0; r < Rounds; ++r) {
    size_t Index = 0;
    auto Time = [&](const char* Name, const std::function<void()>& Step) {
      const double T0 = Now();
      Step();
      if (Times.size() <= Index) Times.push_back({Name, {}});
      Times[Index++].Rounds.push_back(Now() - T0);
    };
    TPopupOwner Owner;
    TBenchHost Host;
    TPelloranthGame Game(Host);
    TSaverSettings Settings;
    {
      TGXQuoxa GX(&Owner);
      GX.SetDebugOption(gxoHaltOnError | gxoDebugMessage);
      TSaverScreen Screen(&GX, Game, PumpMessages, [] {});
      Host.Screen = &Screen;
      // The saver binds these on first use; imported, they were loaded before its start.
      Time("  common-control, dialog, shell and OLE libraries loaded", [] {
        for (const char* Library : {"comctl32.dll", "comdlg32.dll", "shell32.dll", "ole32.dll"}) LoadLibraryA(Library);
      });
      Time("windowed device (Direct3D object)", [&] { GX.Loaded(); });
      Time("full-screen device", [&] {
        GX.SwitchToFullScreen(ScreenW, ScreenH, D3DFMT_A8R8G8B8, {}, 0, D3DPRESENT_INTERVAL_IMMEDIATE,
                              D3DSWAPEFFECT_DISCARD, D3DMULTISAMPLE_NONE, 0);
      });
      Time("scene", [&] { Screen.CreateScene(); });
      Time("  archive alone: 4 entries read and expanded", [&] {
        for (const char* Name : {"road.bmp", "Leaf.bmp", "pelloranth_0.bmp", "Pelloranth_1.bmp"})
          ReadArchiveFile(Data + "data.orx", Name);
      });
      Time("picture textures from the archive", [&] { Screen.CreatePictures(Data); });
      Time("text writers", [&] { Screen.CreateWriters(); });
      Time("81 + 4 character textures and the empty text textures", [&] { Screen.CreateTextTextures(); });
      Time("board geometry, added idioms", [&] {
        Game.SetBoardGeometry(int32_t(Screen.LeafTex->Width), int32_t(Screen.LeafTex->Height));
        Game.DataFolder = Data;
        Game.LoadAddedWords();
      });
      Time("  font enumeration alone", [&] { ScreenFonts(); });
      Time("font settings (profile reads)", [&] {
        Screen.ApplyFontSettings(LoadFontSettings(Data, ScreenFonts));
      });
      Time("settings (profile reads)", [&] {
        Settings.Wallpapers.clear();
        for (int i = 0; i < 3; ++i) Settings.Wallpapers.push_back(Data + "kabe_" + std::to_string(i) + ".jpg");
        Settings.WallpaperCount = 3;
        LoadSettings(Data, Game, Settings, Host);
      });
      Time("first board (80 characters written, their glyphs)", [&] { Game.SetUpBoard(); });
      Time("wallpaper: JPEG decode", [&] {
        TJPEGImage Jpeg;
        Jpeg.LoadFromFile(Settings.Wallpapers[0]);
      });
      Time("wallpaper: decode and texture", [&] {
        TJPEGImage Jpeg;
        Jpeg.LoadFromFile(Settings.Wallpapers[0]);
        TBitmap Bitmap(Jpeg.GetBitmap());
        Screen.WallTex->FillColor = 0;
        Screen.WallTex->LoadFromBitmapWriter([&Bitmap](TStream& Stream) { WriteBitmapBMP(Bitmap, Stream); });
      });
      Time("first frame drawn and presented", [&] { Screen.RenderFrame(); });
      Time("second frame", [&] { Screen.RenderFrame(); });
      Time("third frame", [&] { Screen.RenderFrame(); });
      Time("fourth frame", [&] { Screen.RenderFrame(); });
      Host.Screen = nullptr;
    }
  }
  // The first round is the cold start that the saver meets; later ones run on
  // what the process has loaded and cached already.
  std::vector<double> Sums(size_t(Rounds), 0);
  std::printf("round:  first (cold)  later\n");
  for (const TPhase& P : Times) {
    std::printf("%13.1f", P.Rounds[0]);
    for (size_t r = 1; r < P.Rounds.size(); ++r) std::printf(" %6.1f", P.Rounds[r]);
    std::printf(" ms  %s\n", P.Name);
    if (P.Name[0] == ' ' || std::string(P.Name).find("frame") != std::string::npos) continue;
    for (size_t r = 0; r < P.Rounds.size(); ++r) Sums[r] += P.Rounds[r];
  }
  std::printf("%13.1f", Sums[0]);
  for (size_t r = 1; r < Sums.size(); ++r) std::printf(" %6.1f", Sums[r]);
  std::printf(" ms  creation before the first frame (the indented lines are parts of others)\n");
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  timeBeginPeriod(1);
  const std::string Mode = argc > 1 ? argv[1] : "";
  const int Rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  int Result = 2;
  if (Mode == "bare")
    Result = Bare(argc > 2);
  else if (Mode == "launch" && argc > 2)
    Result = Launch(argv[2], Rounds > 0 ? Rounds : 3);
  else if (Mode == "phases" && argc > 2)
    Result = Phases(argv[2], Rounds > 0 ? Rounds : 3);
  else
    std::fprintf(stderr, "usage: StartupBench phases DATA_FOLDER [ROUNDS] | launch SAVER_PATH [ROUNDS] | bare\n");
  timeEndPeriod(1);
  return Result;
}
