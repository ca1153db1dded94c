// Forms and controls: key preview, the close query, a form's own message
// handler, client sizes, modal showing, label sizing and button clicks.
#include "forms/Form.h"

#include <gtest/gtest.h>

#include <thread>

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Label.h"
#include "forms/OSError.h"
#include "rtl/Exception.h"

namespace {
using namespace std::chrono_literals;

// A form holding one button at 10,10, 80 by 30, parented to it, so tests can send messages either
// to the form's window or to a control inside it.
class TPlainForm : public TForm {
public:
  explicit TPlainForm(TComponent* AOwner) : TForm(AOwner) {
    Button = new TButton(this);
    Button->SetParent(this);
    Button->SetBounds(10, 10, 80, 30);
  }
  TButton* Button;
};

// Each test starts from an initialised application whose exception handler only records messages,
// so a test can check what was reported instead of a box appearing.
class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    Application->Initialize();
    Application->OnException = [this](TObject*, const std::exception& E) { Reported.push_back(E.what()); };
  }
  void TearDown() override {
    // Wine without a window manager waits for every shown window it unmaps; so
    // only the tests that need a visible form show one.
    Application->ShowMainForm = false;
    Application->Terminate();
    Application->Run();
    Application->OnException = nullptr;
  }
  std::vector<std::string> Reported;
};

TEST_F(FormTest, KeyPreviewDecidesWhetherTheFormSeesKeysOfItsControls) {
  struct Case {
    bool KeyPreview;
    bool ToButton;
    bool FormSees;
  };
  // Keys sent to the form itself always reach OnKeyDown; keys sent to the button reach it only
  // with KeyPreview on. For example, {false, true, false} targets the button without preview, so
  // the count stays 0.
  const Case cases[] = {{false, false, true}, {true, false, true}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    TPlainForm* form = nullptr;
    Application->CreateForm(form);
    form->KeyPreview = c.KeyPreview;
    int seen = 0;
    WORD seenKey = 0;
    form->OnKeyDown = [&](TObject* Sender, WORD& Key, TShiftState) {
      EXPECT_EQ(Sender, form);
      ++seen;
      seenKey = Key;
    };
    HWND target = c.ToButton ? form->Button->GetHandle() : form->GetHandle();
    // Both a plain and a system key are sent, so a seeing form counts 2, and seenKey ends as
    // VK_MENU, showing that WM_SYSKEYDOWN also reaches OnKeyDown.
    SendMessageA(target, WM_KEYDOWN, VK_SHIFT, 0);
    SendMessageA(target, WM_SYSKEYDOWN, VK_MENU, 0);
    EXPECT_EQ(seen, c.FormSees ? 2 : 0) << "preview " << c.KeyPreview << " button " << c.ToButton;
    if (c.FormSees) {
      EXPECT_EQ(seenKey, VK_MENU);
    }
    // Every case creates fresh forms, so the fixture's teardown runs inside the loop to end each
    // case the way a whole test ends.
    TearDown();
  }
}

TEST_F(FormTest, CloseAsksTheQueryThenRunsOnCloseAndEndsTheApplicationOnlyForTheMainForm) {
  struct Case {
    bool Main;
    bool CanClose;
    TCloseAction Action;
    bool ClosedRuns, Terminated, StillVisible;
  };
  // A refused query skips OnClose and leaves the form shown. caHide on the main form terminates
  // the application while its window stays visible. caHide on another form hides it. caNone does
  // neither.
  const Case cases[] = {
      {true, false, caHide, false, false, true},  {true, true, caHide, true, true, true},
      {true, true, caNone, true, false, true},    {false, true, caHide, true, false, false},
      {false, false, caHide, false, false, true}, {false, true, caNone, true, false, true},
  };
  for (const Case& c : cases) {
    TPlainForm* main = nullptr;
    TPlainForm* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    // The first form created is the one the cases treat as the main form.
    TPlainForm* form = c.Main ? main : other;
    form->Show();
    bool closedRan = false;
    form->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = c.CanClose; };
    form->OnClose = [&](TObject*, TCloseAction& Action) {
      // OnClose is always offered caHide before the handler changes it.
      EXPECT_EQ(Action, caHide);
      Action = c.Action;
      closedRan = true;
    };
    SendMessageA(form->GetHandle(), WM_CLOSE, 0, 0);
    // The case's position in the array, taken by pointer difference, labels each failure.
    const int index = static_cast<int>(&c - cases);
    EXPECT_EQ(closedRan, c.ClosedRuns) << index;
    EXPECT_EQ(Application->GetTerminated(), c.Terminated) << index;
    EXPECT_EQ(IsWindowVisible(form->GetHandle()) != 0, c.StillVisible) << index;
    TearDown();
  }
}

// A form that answers one system command itself and passes the rest on.
class TSysCommandForm : public TForm {
public:
  explicit TSysCommandForm(TComponent* AOwner) : TForm(AOwner) {}
  void WndProc(TMessage& Message) override {
    // SC_SCREENSAVE is answered here with Result 1 and never reaches TForm::WndProc. Every other
    // system command is counted, then passed on.
    if (Message.Msg == WM_SYSCOMMAND && Message.WParam == SC_SCREENSAVE) {
      Message.Result = 1;
      return;
    }
    if (Message.Msg == WM_SYSCOMMAND) ++Inherited;
    TForm::WndProc(Message);
  }
  int Inherited = 0;
};

TEST_F(FormTest, OwnMessageHandlerAnswersAndPassesOnTheRest) {
  TSysCommandForm* form = nullptr;
  Application->CreateForm(form);
  EXPECT_EQ(SendMessageA(form->GetHandle(), WM_SYSCOMMAND, SC_SCREENSAVE, 0), 1);
  EXPECT_EQ(form->Inherited, 0);
  // SC_ARRANGE takes the inherited path, so the counter moves from 0 to 1.
  SendMessageA(form->GetHandle(), WM_SYSCOMMAND, SC_ARRANGE, 0);
  EXPECT_EQ(form->Inherited, 1);
}

TEST_F(FormTest, ClientSizeHoldsForEveryBorderStyleAndTheFormIsCentred) {
  // The client size is set after the border style, so each style's frame must be added around the
  // same 337 by 122 client area.
  for (TFormBorderStyle style : {bsNone, bsSingle, bsSizeable, bsDialog}) {
    TPlainForm* form = nullptr;
    Application->CreateForm(form);
    form->BorderStyle = style;
    form->Position = poDesktopCenter;
    form->SetClientWidth(337);
    form->SetClientHeight(122);
    EXPECT_EQ(form->GetClientWidth(), 337);
    form->Show();
  }
  // The forms made in the loop are the application's components, and each is checked after being
  // shown.
  for (TComponent* component : Application->Components()) {
    auto* form = static_cast<TForm*>(component);
    RECT client, window;
    GetClientRect(form->GetHandle(), &client);
    GetWindowRect(form->GetHandle(), &window);
    EXPECT_EQ(client.right, 337);
    EXPECT_EQ(client.bottom, 122);
    EXPECT_EQ(form->GetClientWidth(), 337);
    EXPECT_EQ(form->GetClientHeight(), 122);
    // Centring is checked to within 1 pixel because both midpoints are halved with integer
    // division.
    EXPECT_NEAR((window.left + window.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  }
}

TEST_F(FormTest, ShowModalDisablesTheOtherFormsUntilClosedAndReturnsTheResult) {
  TPlainForm* main = nullptr;
  TPlainForm* dialog = nullptr;
  Application->CreateForm(main);
  Application->CreateForm(dialog);
  main->Show();
  int queries = 0;
  bool mainWasDisabled = false;
  // Both WM_CLOSE messages are posted from OnShow, so they arrive inside the modal loop. The main
  // form's enabled state is sampled at each query, while the dialog is still modal.
  dialog->OnCloseQuery = [&](TObject*, bool& CanClose) {
    // The first close is refused: the modal loop must go on.
    CanClose = ++queries > 1;
    mainWasDisabled = !IsWindowEnabled(main->GetHandle());
  };
  dialog->OnShow = [&](TObject*) {
    PostMessageA(dialog->GetHandle(), WM_CLOSE, 0, 0);
    PostMessageA(dialog->GetHandle(), WM_CLOSE, 0, 0);
  };
  // A close through WM_CLOSE ends with mrCancel. Afterwards the main form is enabled again and the
  // dialog is hidden.
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(queries, 2);
  EXPECT_TRUE(mainWasDisabled);
  EXPECT_TRUE(IsWindowEnabled(main->GetHandle()));
  EXPECT_FALSE(IsWindowVisible(dialog->GetHandle()));

  // Setting ModalResult alone, without any close message, ends the second modal loop with that
  // result.
  dialog->OnShow = [&](TObject*) { dialog->ModalResult = mrOk; };
  EXPECT_EQ(dialog->ShowModal(), mrOk);
}

TEST_F(FormTest, ButtonClickRunsOnClickAndItsExceptionIsReported) {
  TPlainForm* form = nullptr;
  Application->CreateForm(form);
  int clicks = 0;
  form->Button->OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, form->Button);
    // The second click throws. The exception is handed to Application->OnException rather than
    // leaving SendMessageA, so exactly one message is recorded.
    if (++clicks == 2) throw Exception("インストールに失敗");
  };
  const HWND button = form->Button->GetHandle();
  // The click arrives as the parent's WM_COMMAND with BN_CLICKED and the button's handle in
  // LParam. The form must route it to the control by that handle.
  SendMessageA(form->GetHandle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  SendMessageA(form->GetHandle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Reported, std::vector<std::string>{"インストールに失敗"});
}

TEST_F(FormTest, LabelSizesItselfToItsLinesBrokenByALoneCarriageReturn) {
  TPlainForm* form = nullptr;
  Application->CreateForm(form);
  auto* label = new TLabel(form);
  label->SetParent(form);
  // A negative height asks for a character height of 16 pixels, which is why a single line must be
  // at least 16 high.
  label->Font().SetHeight(-16);
  label->SetCaption("インストールを開始します。");
  const int oneLine = label->GetHeight(), wide = label->GetWidth();
  // A lone carriage return starts a second line. The width stays the same because the added line
  // is shorter than the first.
  label->SetCaption("インストールを開始します。\rボタン");
  EXPECT_GE(label->GetHeight(), 2 * oneLine - 2);
  EXPECT_EQ(label->GetWidth(), wide);
  EXPECT_GE(oneLine, 16);
  RECT r;
  GetClientRect(label->GetHandle(), &r);
  EXPECT_EQ(r.bottom, label->GetHeight());
}

TEST_F(FormTest, ControlsTakeTheFormsFontUnlessGivenTheirOwn) {
  TPlainForm* form = nullptr;
  Application->CreateForm(form);
  // The form's font is set before the labels get their parent. The label that keeps its own font
  // sets it before SetParent.
  form->Font().SetHeight(-20);
  auto* inherits = new TLabel(form);
  inherits->SetParent(form);
  auto* own = new TLabel(form);
  own->Font().SetHeight(-9);
  own->SetParent(form);
  EXPECT_EQ(inherits->Font().GetHeight(), -20);
  EXPECT_EQ(own->Font().GetHeight(), -9);
  // A later change to the form's font still reaches the label that inherits it, and leaves the
  // other label's style at 0.
  form->Font().SetStyle(fsBold);
  EXPECT_EQ(inherits->Font().GetStyle(), fsBold);
  EXPECT_EQ(own->Font().GetStyle(), 0u);
}
// A form whose window is made a child of a window the program did not make.
class TChildForm : public TForm {
public:
  explicit TChildForm(TComponent* AOwner) : TForm(AOwner) {
    BorderStyle = bsNone;
    OnResize = [this](TObject*) { Resized.push_back(GetClientWidth()); };
  }
  // Read by CreateParams, so it must be set before each CreateForm.
  static HWND ParentWnd;
  std::vector<int> Resized;

protected:
  void CreateParams(TCreateParams& Params) override {
    TForm::CreateParams(Params);
    Params.WndParent = ParentWnd;
    // WS_POPUP is cleared and WS_CHILD set, so WndParent becomes the window's true parent.
    Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD;
  }
};
HWND TChildForm::ParentWnd = nullptr;

TEST_F(FormTest, CreateParamsMakesTheFormAChildOfAForeignWindowOrFailsTheCreation) {
  HWND parent = CreateWindowExA(0, "STATIC", "parent", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  TChildForm::ParentWnd = parent;
  TChildForm* form = nullptr;
  Application->CreateForm(form);
  EXPECT_EQ(GetParent(form->GetHandle()), parent);
  form->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(form->GetClientWidth(), 200);
  EXPECT_EQ(form->GetClientHeight(), 100);
  // SetBounds must have fired OnResize, with the new client width as the last value.
  ASSERT_FALSE(form->Resized.empty());
  EXPECT_EQ(form->Resized.back(), 200);
  // The form is torn down while its parent still exists, and only then is the parent destroyed.
  TearDown();
  DestroyWindow(parent);

  TChildForm::ParentWnd = parent;  // names no window any more
  TChildForm* orphan = nullptr;
  // Creating a child of a destroyed window fails. CreateForm raises EOSError and leaves no main
  // form behind.
  EXPECT_THROW(Application->CreateForm(orphan), EOSError);
  EXPECT_EQ(Application->GetMainForm(), nullptr);
}
}  // namespace
