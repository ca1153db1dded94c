// The application object's loop: the idle event's Done flag, exceptions of
// event handlers and of the start-up, and what the first form created becomes.
#include "forms/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "forms/ApplicationEvents.h"
#include "forms/LastChance.h"
#include "rtl/Exception.h"
#include "tests/forms/MessageBoxWatcher.h"

namespace {
using namespace std::chrono_literals;

class TTestForm : public TForm {
public:
  explicit TTestForm(TComponent* AOwner) : TForm(AOwner) {}
};

class ApplicationTest : public ::testing::Test {
protected:
  void SetUp() override {
    Application->Initialize();
    Application->SetTitle("テスト題名");
    Application->OnIdle = nullptr;
    Application->OnException = nullptr;
    Application->ShowMainForm = true;
  }
  void TearDown() override {
    // Frees whatever a test left, without running a loop or showing a form.
    Application->ShowMainForm = false;
    Application->Terminate();
    Application->Run();
    Application->OnIdle = nullptr;
    Application->OnException = nullptr;
  }
  // Posts a close to the window from another thread after Delay.
  static std::thread CloseLater(HWND Window, std::chrono::milliseconds Delay) {
    return std::thread([=] {
      std::this_thread::sleep_for(Delay);
      PostMessageA(Window, WM_CLOSE, 0, 0);
    });
  }
};

TEST_F(ApplicationTest, IdleHandlerThatClearsDoneIsCalledAgainWithoutMessages) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool& Done) {
    if (++calls == 200) Application->Terminate();
    Done = false;
  };
  const auto start = std::chrono::steady_clock::now();
  Application->Run();
  EXPECT_EQ(calls, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// With Done left true the loop sleeps until a message comes: over half a second
// without input the handler runs only a few times, not thousands.
TEST_F(ApplicationTest, IdleHandlerThatLeavesDoneWaitsForTheNextMessage) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  int calls = 0, eventCalls = 0;
  Application->OnIdle = [&](TObject*, bool&) { ++calls; };
  auto* events = new TApplicationEvents(form);
  events->OnIdle = [&](TObject* Sender, bool&) {
    EXPECT_EQ(Sender, events);
    ++eventCalls;
  };
  std::thread closer = CloseLater(form->GetHandle(), 500ms);
  Application->Run();
  closer.join();
  EXPECT_GE(calls, 1);
  EXPECT_LT(calls, 50);
  EXPECT_EQ(eventCalls, calls);
}

TEST_F(ApplicationTest, ExceptionOfTheIdleHandlerGoesToOnExceptionAndTheLoopWaits) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  int calls = 0;
  std::vector<std::string> reported;
  TObject* sender = nullptr;
  Application->OnException = [&](TObject* Sender, const std::exception& E) {
    sender = Sender;
    reported.push_back(E.what());
  };
  Application->OnIdle = [&](TObject*, bool& Done) {
    ++calls;
    throw Exception("壁紙を読めません");
    Done = false;  // never reached: the loop must not spin
  };
  std::thread closer = CloseLater(form->GetHandle(), 500ms);
  Application->Run();
  closer.join();
  ASSERT_GE(reported.size(), 1u);
  EXPECT_EQ(reported[0], "壁紙を読めません");
  EXPECT_EQ(sender, Application);
  EXPECT_LT(calls, 50);
}

// The default handler's box carries the title as caption and the message as text;
// the loop goes on after it.
TEST_F(ApplicationTest, DefaultHandlerShowsTheMessageCaptionedWithTheTitle) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  form->OnKeyDown = [](TObject*, WORD&, TShiftState) { throw Exception("ファイルを開けません"); };
  TMessageBoxWatcher watcher;
  PostMessageA(form->GetHandle(), WM_KEYDOWN, 'A', 0);
  std::thread closer = CloseLater(form->GetHandle(), 1500ms);
  Application->Run();
  closer.join();
  const auto seen = watcher.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Caption, "テスト題名");
  EXPECT_EQ(seen[0].Text, "ファイルを開けません");
}

TEST_F(ApplicationTest, LastChanceBoxNamesTheErrorAndEndsWithCodeOne) {
  class EConvertError : public Exception {
  public:
    using Exception::Exception;
  };
  TMessageBoxWatcher watcher;
  const int code = RunWithLastChance([] { throw EConvertError("'abc' は整数ではありません"); });
  EXPECT_EQ(code, 1);
  const auto seen = watcher.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Caption, "アプリケーション エラー");
  EXPECT_NE(seen[0].Text.find("EConvertError"), std::string::npos) << seen[0].Text;
  EXPECT_NE(seen[0].Text.find("'abc' は整数ではありません"), std::string::npos) << seen[0].Text;
  EXPECT_EQ(RunWithLastChance([] {}), 0);
}

// The saver hands the engine's errors that cannot travel out (a log failing in a
// destructor) to the same box before the engine ends the program.
TEST_F(ApplicationTest, LastChanceBoxShowsAnErrorHandedToIt) {
  TMessageBoxWatcher watcher;
  ShowLastChance(std::make_exception_ptr(EInOutError("入出力エラー 5: C:\\Saver\\GXQuoxa_DebugLog.txt", 5)));
  const auto seen = watcher.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Caption, "アプリケーション エラー");
  EXPECT_EQ(seen[0].Text, "EInOutError: 入出力エラー 5: C:\\Saver\\GXQuoxa_DebugLog.txt");
}

// A component of the form description that notes when its Loaded step ran.
class TProbe : public TComponent {
public:
  TProbe(TComponent* AOwner, std::vector<std::string>& Log) : TComponent(AOwner), FLog(Log) {}
  void Loaded() override { FLog.push_back("Loaded"); }

private:
  std::vector<std::string>& FLog;
};


class TFailingForm : public TForm {
public:
  TFailingForm(TComponent* AOwner) : TForm(AOwner) {
    new TProbe(this, Log);
    OnCreate = [this](TObject*) {
      Log.push_back(CreatedReference == this ? "OnCreate sees reference" : "OnCreate without reference");
      throw Exception("作成中の失敗");
      Log.push_back("after throw");
    };
  }
  static TFailingForm* CreatedReference;
  std::vector<std::string> Log;
};
TFailingForm* TFailingForm::CreatedReference = nullptr;

TEST_F(ApplicationTest, CreationRunsLoadedThenOnCreateAndSurvivesItsException) {
  std::vector<std::string> reported;
  Application->OnException = [&](TObject*, const std::exception& E) { reported.push_back(E.what()); };
  Application->CreateForm(TFailingForm::CreatedReference);
  TFailingForm* form = TFailingForm::CreatedReference;
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Log, (std::vector<std::string>{"Loaded", "OnCreate sees reference"}));
  EXPECT_EQ(reported, std::vector<std::string>{"作成中の失敗"});
  EXPECT_EQ(Application->GetMainForm(), form);
  TTestForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->GetMainForm(), form);
}

// A component whose destruction notes whether a quit message waits, which would
// end at once a box its destructor showed.
class TQuitProbe : public TComponent {
public:
  TQuitProbe(TComponent* AOwner, bool& QuitPending) : TComponent(AOwner), FQuitPending(QuitPending) {}
  ~TQuitProbe() override {
    MSG message;
    FQuitPending = PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
  }

private:
  bool& FQuitPending;
};

TEST_F(ApplicationTest, NoQuitMessageWaitsWhileTheFormsAreFreed) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  bool quitPending = true;
  new TQuitProbe(form, quitPending);
  Application->ShowMainForm = false;
  Application->Terminate();
  Application->Run();
  EXPECT_FALSE(quitPending);
}

TEST_F(ApplicationTest, RunWithoutMainFormReturnsAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  Application->Run();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(ApplicationTest, HiddenApplicationWindowStaysHiddenWhenTheMainFormShows) {
  ShowWindow(Application->GetHandle(), SW_HIDE);
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  Application->OnIdle = [&](TObject*, bool&) {
    EXPECT_TRUE(IsWindowVisible(form->GetHandle()));
    EXPECT_FALSE(IsWindowVisible(Application->GetHandle()));
    Application->Terminate();
  };
  Application->Run();
  ShowWindow(Application->GetHandle(), SW_SHOWNOACTIVATE);
}
}  // namespace
