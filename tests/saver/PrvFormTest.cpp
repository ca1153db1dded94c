// The preview form inside a window of this process: a borderless child at the
// window's top-left corner, sized by the start-up, the built-in picture
// stretched over it, following every resize.
#include "saver/PrvForm.h"

#include <gtest/gtest.h>

#include <set>

#include "forms/Application.h"

namespace {
void Pump() {
  MSG M;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageA(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&M);
    Sleep(10);
  }
}

// Distinct colours on a grid over the window's client area.
size_t ColoursIn(HWND Window, int Width, int Height) {
  HDC DC = GetDC(Window);
  std::set<COLORREF> Colours;
  for (int y = 1; y < Height; y += 5)
    for (int x = 1; x < Width; x += 5) Colours.insert(GetPixel(DC, x, y));
  ReleaseDC(Window, DC);
  return Colours.size();
}

TEST(PrvFormTest, ChildOfThePreviewWindowShowsThePictureStretchedOverItsWholeArea) {
  WNDCLASSA Class{};
  Class.lpfnWndProc = DefWindowProcA;
  Class.hInstance = GetModuleHandleA(nullptr);
  Class.lpszClassName = "PxPrvParent";
  Class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassA(&Class);
  PrvParentWnd = CreateWindowExA(0, "PxPrvParent", "", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100, nullptr, nullptr,
                                 Class.hInstance, nullptr);
  ASSERT_NE(PrvParentWnd, nullptr);

  Application->Initialize();
  Application->CreateForm(PrvForm);
  PrvForm->SetBounds(0, 0, 200, 100);
  PrvForm->Show();
  Pump();
  HWND Window = PrvForm->GetHandle();
  EXPECT_EQ(GetParent(Window), PrvParentWnd);
  const LONG Style = GetWindowLongA(Window, GWL_STYLE);
  EXPECT_TRUE(Style & WS_CHILD);
  EXPECT_FALSE(Style & (WS_POPUP | WS_CAPTION | WS_BORDER));
  RECT Client;
  GetClientRect(Window, &Client);
  EXPECT_EQ(Client.right, 200);
  EXPECT_EQ(Client.bottom, 100);
  EXPECT_EQ(PrvForm->Image1.GetWidth(), 640);
  EXPECT_GT(ColoursIn(Window, 200, 100), 20u);

  // A later resize is followed at once: the picture covers the new area too.
  PrvForm->SetBounds(0, 0, 120, 60);
  Pump();
  EXPECT_GT(ColoursIn(Window, 120, 60), 10u);

  // The preview window going away ends the program: the loop returns.
  EXPECT_FALSE(Application->GetTerminated());
  Application->OnIdle = [](TObject*, bool&) { DestroyWindow(PrvParentWnd); };
  Application->Run();
  Application->OnIdle = nullptr;
}
}  // namespace
