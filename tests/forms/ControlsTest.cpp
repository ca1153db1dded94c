// The settings dialogs' controls: a state set from code runs the click handler
// only when it changes, a user's click does the same, the mouse-up event sees
// the click's new state, sliders clamp and report only a change, a list
// appends at its end index, each is drawn in its own colours, and the keyboard
// works them as in a dialog box and never strands the focus.
#include <gtest/gtest.h>

#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ListBox.h"
#include "forms/RadioGroup.h"
#include "forms/TrackBar.h"
#include "tests/forms/MessageBoxWatcher.h"

namespace {
class TControlsForm : public TForm {
public:
  explicit TControlsForm(TComponent* AOwner) : TForm(AOwner) {
    Box = new TCheckBox(this);
    Box->SetParent(this);
    Box->SetBounds(10, 10, 120, 20);
    Group = new TRadioGroup(this);
    Group->Items = {"a", "b", "c"};
    Group->SetParent(this);
    Group->SetBounds(10, 40, 150, 90);
    Bar = new TTrackBar(this);
    Bar->SetParent(this);
    Bar->SetRange(1, 10);
    List = new TListBox(this);
    List->SetParent(this);
  }
  TCheckBox* Box;
  TRadioGroup* Group;
  TTrackBar* Bar;
  TListBox* List;
};

class ControlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Application->Initialize();
    Application->CreateForm(Form);
    Form->GetHandle();
  }
  void TearDown() override {
    Application->ShowMainForm = false;
    Application->Terminate();
    Application->Run();
  }
  TControlsForm* Form = nullptr;
};

TEST_F(ControlsTest, StateFromCodeOrClickRunsTheHandlerOnlyOnChange) {
  int boxClicks = 0, groupClicks = 0;
  Form->Box->OnClick = [&](TObject*) { ++boxClicks; };
  Form->Group->OnClick = [&](TObject*) { ++groupClicks; };
  Form->Box->SetChecked(false);
  Form->Box->SetChecked(true);
  Form->Box->SetChecked(true);
  EXPECT_EQ(boxClicks, 1);
  EXPECT_EQ(SendMessageA(Form->Box->GetHandle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  Form->Group->SetItemIndex(2);
  Form->Group->SetItemIndex(2);
  Form->Group->SetItemIndex(7);  // no such item: nothing selected
  EXPECT_EQ(groupClicks, 2);
  EXPECT_EQ(Form->Group->GetItemIndex(), -1);

  // A mouse click toggles the box before its mouse-up handler runs.
  bool checkedAtMouseUp = true;
  Form->Box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
    checkedAtMouseUp = Form->Box->GetChecked();
  };
  SendMessageA(Form->Box->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(Form->Box->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_FALSE(Form->Box->GetChecked());
  EXPECT_FALSE(checkedAtMouseUp);
  EXPECT_EQ(boxClicks, 2);
}

// A slider reports a change of its position, from code or by the user, and
// nothing else: a position clamped to where it was, or a key that cannot move
// it further, is no change.
TEST_F(ControlsTest, SliderClampsAndReportsOnlyChangesListAppendsAtItsEnd) {
  int changes = 0;
  Form->Bar->OnChange = [&](TObject*) { ++changes; };
  const struct {
    int Set, Position;
    bool Changed;
  } positions[] = {{0, 1, false}, {5, 5, true}, {5, 5, false}, {25, 10, true}, {12, 10, false}, {-3, 1, true}};
  for (const auto& p : positions) {
    changes = 0;
    Form->Bar->SetPosition(p.Set);
    EXPECT_EQ(Form->Bar->GetPosition(), p.Position) << p.Set;
    EXPECT_EQ(changes, p.Changed ? 1 : 0) << p.Set;
  }
  // Keys on the slider at its left end: Left cannot move it, Right can; each
  // key's release is reported too, as the end of the move.
  const struct {
    WPARAM Key;
    int Position;
    bool Changed;
  } keys[] = {{VK_LEFT, 1, false}, {VK_RIGHT, 2, true}, {VK_HOME, 1, true}, {VK_HOME, 1, false}};
  for (const auto& k : keys) {
    changes = 0;
    SendMessageA(Form->Bar->GetHandle(), WM_KEYDOWN, k.Key, 0);
    SendMessageA(Form->Bar->GetHandle(), WM_KEYUP, k.Key, 0xC0000001);
    EXPECT_EQ(Form->Bar->GetPosition(), k.Position) << k.Key;
    EXPECT_EQ(changes, k.Changed ? 1 : 0) << k.Key;
  }
  Form->List->Put(0, "first");
  Form->List->Put(1, "second");
  Form->List->Put(0, "replaced");
  ASSERT_EQ(Form->List->Count(), 2);
  EXPECT_EQ(Form->List->Get(0), "replaced");
  EXPECT_EQ(SendMessageA(Form->List->GetHandle(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_THROW(Form->List->Put(3, "gap"), EListError);
}
// The system draws a check box, a radio group's frame and buttons, and a slider
// with the brush and colours their parent gives it when asked: each control's
// own background, or its parent's where it takes the parent's colour, with its
// font's colour for the text. A control left to the system's answer would be
// drawn in the system's grey on a white dialog.
TEST_F(ControlsTest, EachControlAnswersTheColourQueryWithItsOwnColours) {
  Form->SetColor(clWhite);
  Form->Box->SetColor(clSilver);
  Form->Box->Font().SetColor(clGreen);
  Form->Group->SetColor(clTeal);
  Form->Group->Font().SetColor(clLime);
  Form->Bar->Font().SetColor(clRed);
  HWND radio = FindWindowExA(Form->Group->GetHandle(), nullptr, "Button", "b");
  ASSERT_NE(radio, nullptr);
  const struct {
    const char* Name;
    HWND Asked;    // the window the system asks: the control's parent
    HWND Control;  // the window to be drawn
    UINT Query;
    TColor Back, Text;
  } cases[] = {
      {"check box, as a static control", Form->GetHandle(), Form->Box->GetHandle(), WM_CTLCOLORSTATIC, clSilver,
       clGreen},
      {"check box, as a button", Form->GetHandle(), Form->Box->GetHandle(), WM_CTLCOLORBTN, clSilver, clGreen},
      {"radio group frame, as a static control", Form->GetHandle(), Form->Group->GetHandle(), WM_CTLCOLORSTATIC,
       clTeal, clLime},
      {"radio group frame, as a button", Form->GetHandle(), Form->Group->GetHandle(), WM_CTLCOLORBTN, clTeal, clLime},
      {"radio button, as a static control", Form->Group->GetHandle(), radio, WM_CTLCOLORSTATIC, clTeal, clLime},
      {"radio button, as a button", Form->Group->GetHandle(), radio, WM_CTLCOLORBTN, clTeal, clLime},
      {"slider, on its parent's colour", Form->GetHandle(), Form->Bar->GetHandle(), WM_CTLCOLORSTATIC, clWhite, clRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(c.Asked, c.Query, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(c.Control)));
    LOGBRUSH answer = {};
    ASSERT_NE(brush, nullptr);
    ASSERT_EQ(GetObjectA(brush, sizeof answer, &answer), int(sizeof answer));
    EXPECT_EQ(answer.lbStyle, UINT(BS_SOLID));
    EXPECT_EQ(answer.lbColor, ColorToRGB(c.Back));
    EXPECT_EQ(GetBkColor(dc), ColorToRGB(c.Back));
    EXPECT_EQ(GetTextColor(dc), ColorToRGB(c.Text));
    DeleteDC(dc);
  }
}

// Keys posted as the keyboard sends them, through the application's loop: to
// the focused window, or to the active one as a system key while no window has
// the focus.
void Press(WORD Key) {
  HWND focus = GetFocus();
  if (focus) {
    PostMessageA(focus, WM_KEYDOWN, Key, 1);
    PostMessageA(focus, WM_KEYUP, Key, 0xC0000001);
  } else {
    PostMessageA(GetActiveWindow(), WM_SYSKEYDOWN, Key, 1);
    PostMessageA(GetActiveWindow(), WM_SYSKEYUP, Key, 0xC0000001);
  }
  Application->ProcessMessages();
}

TEST_F(ControlsTest, KeyboardWorksTheFormAsADialogBox) {
  auto* first = new TButton(Form);
  first->SetParent(Form);
  first->SetBounds(170, 10, 60, 25);
  auto* second = new TButton(Form);
  second->SetParent(Form);
  second->SetBounds(170, 40, 60, 25);
  // Set in no particular order, some before the windows exist.
  second->SetTabOrder(3);
  Form->Group->SetTabOrder(0);
  Form->Box->SetTabOrder(1);
  first->SetTabOrder(2);
  Form->Group->SetItemIndex(1);
  int groupClicks = 0;
  std::vector<std::string> pressed;
  Form->Group->OnClick = [&](TObject*) { ++groupClicks; };
  first->OnClick = [&](TObject*) { pressed.push_back("first"); };
  second->OnClick = [&](TObject*) { pressed.push_back("second"); };
  Form->Show();
  Application->ProcessMessages();
  HWND radio[3];
  for (int i = 0; i < 3; ++i) radio[i] = FindWindowExA(Form->Group->GetHandle(), nullptr, "Button", Form->Group->Items[i].c_str());
  auto press = Press;

  // The first control in tab order, its group entered at the chosen button.
  EXPECT_EQ(GetFocus(), radio[1]);
  press(VK_DOWN);
  EXPECT_EQ(GetFocus(), radio[2]);
  EXPECT_EQ(Form->Group->GetItemIndex(), 2);
  press(VK_DOWN);
  EXPECT_EQ(GetFocus(), radio[0]);
  EXPECT_EQ(Form->Group->GetItemIndex(), 0);
  EXPECT_EQ(groupClicks, 2);
  EXPECT_FALSE(SendMessageA(Form->GetHandle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
  // Tab leaves the group and comes back to it at the chosen button only.
  const HWND order[] = {Form->Box->GetHandle(), first->GetHandle(), second->GetHandle(), Form->Bar->GetHandle(),
                        Form->List->GetHandle(), radio[0]};
  for (HWND expected : order) {
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), expected) << int(&expected - order);
  }
  EXPECT_EQ(groupClicks, 2);

  // Enter presses the focused button, else the default one; Esc the cancel one.
  press(VK_TAB);
  press(VK_RETURN);
  EXPECT_TRUE(pressed.empty());
  first->Default = true;
  second->Cancel = true;
  press(VK_RETURN);
  press(VK_TAB);
  press(VK_TAB);
  press(VK_RETURN);
  press(VK_ESCAPE);
  EXPECT_EQ(pressed, (std::vector<std::string>{"first", "second", "second"}));

  // After a message box the focus goes back where it was.
  press(VK_TAB);
  ASSERT_EQ(GetFocus(), Form->Bar->GetHandle());
  TMessageBoxWatcher watcher;
  Application->MessageBox("確認", "題", MB_OK);
  ASSERT_EQ(watcher.Seen().size(), 1u);
  Application->ProcessMessages();
  EXPECT_EQ(GetFocus(), Form->Bar->GetHandle());
}

// A button that disables or hides itself when pressed, as "削除" does: the
// focus goes on to the next tab stop, Tab goes on from there, and the button
// gets the focus back once it is usable again, also after another window was
// active meanwhile.
TEST_F(ControlsTest, FocusLeavesAControlThatGoesAndComesBackWithIt) {
  auto* button = new TButton(Form);
  button->SetParent(Form);
  button->SetBounds(170, 10, 60, 25);
  button->SetTabOrder(0);
  Form->Box->SetTabOrder(1);
  Form->Show();
  Application->ProcessMessages();
  const struct {
    const char* Name;
    void (*Leave)(TButton*);
    void (*Return)(TButton*);
  } cases[] = {
      {"disabled", [](TButton* B) { B->SetEnabled(false); }, [](TButton* B) { B->SetEnabled(true); }},
      {"hidden", [](TButton* B) { B->SetVisible(false); }, [](TButton* B) { B->SetVisible(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    button->OnClick = [&](TObject*) { c.Leave(button); };
    SetFocus(button->GetHandle());
    Press(VK_SPACE);
    EXPECT_EQ(GetFocus(), Form->Box->GetHandle());
    Press(VK_TAB);
    EXPECT_NE(GetFocus(), Form->Box->GetHandle());
    EXPECT_NE(GetFocus(), nullptr);
    c.Return(button);
    EXPECT_NE(GetFocus(), button->GetHandle()) << "the user had moved the focus on";

    // Gone while another window is active: back with the focus afterwards.
    SetFocus(button->GetHandle());
    button->OnClick = [&](TObject*) {
      c.Leave(button);
      TMessageBoxWatcher watcher;
      Application->MessageBox("待機中", "題", MB_OK);
      Application->ProcessMessages();
      c.Return(button);
    };
    Press(VK_SPACE);
    Application->ProcessMessages();
    EXPECT_EQ(GetFocus(), button->GetHandle());
  }
}

// With the focus nowhere, as a control left without a tab stop after it leaves
// it, Tab starts at the first tab stop.
TEST_F(ControlsTest, TabFromNowhereReachesTheFirstTabStop) {
  Form->Box->SetTabOrder(0);
  Form->Show();
  Application->ProcessMessages();
  SetFocus(nullptr);
  ASSERT_EQ(GetFocus(), nullptr);
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), Form->Box->GetHandle());
}

// A choice the group's handler takes back (a cancelled music choice) leaves the
// focus on the button chosen again, not on the one the arrow reached.
TEST_F(ControlsTest, FocusInARadioGroupFollowsTheChosenButton) {
  Form->Group->SetTabOrder(0);
  Form->Group->SetItemIndex(0);
  Form->Group->OnClick = [&](TObject*) {
    if (Form->Group->GetItemIndex() == 1) Form->Group->SetItemIndex(0);
  };
  Form->Show();
  Application->ProcessMessages();
  HWND first = FindWindowExA(Form->Group->GetHandle(), nullptr, "Button", "a");
  ASSERT_EQ(GetFocus(), first);
  Press(VK_DOWN);
  EXPECT_EQ(Form->Group->GetItemIndex(), 0);
  EXPECT_EQ(GetFocus(), first);
}
}  // namespace
