// The settings dialogs' controls: a state set from code runs the click handler
// only when it changes, a user's click does the same, the mouse-up event sees
// the click's new state, sliders clamp, and a list appends at its end index.
#include <gtest/gtest.h>

#include "forms/Application.h"
#include "forms/CheckBox.h"
#include "forms/ListBox.h"
#include "forms/RadioGroup.h"
#include "forms/TrackBar.h"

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

TEST_F(ControlsTest, SliderClampsAndListAppendsAtItsEnd) {
  const int positions[][2] = {{0, 1}, {5, 5}, {25, 10}, {-3, 1}};
  for (const auto& p : positions) {
    Form->Bar->SetPosition(p[0]);
    EXPECT_EQ(Form->Bar->GetPosition(), p[1]) << p[0];
  }
  Form->List->Put(0, "first");
  Form->List->Put(1, "second");
  Form->List->Put(0, "replaced");
  ASSERT_EQ(Form->List->Count(), 2);
  EXPECT_EQ(Form->List->Get(0), "replaced");
  EXPECT_EQ(SendMessageA(Form->List->GetHandle(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_THROW(Form->List->Put(3, "gap"), EListError);
}
}  // namespace
