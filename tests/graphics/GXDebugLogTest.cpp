// The check routine and the debug log: exact bytes of each line, numbering,
// indentation, the switches, a new run's truncation, the halt and the log's own
// input/output error.
#include "graphics/GXDebugLog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "LogFile.h"
#include "rtl/Exception.h"
#include "rtl/ProgramFolder.h"

#ifdef _WIN32
#include <direct.h>
#define MakeDir(p) _mkdir(p)
#define RemoveDir(p) _rmdir(p)
#else
#include <sys/stat.h>
#include <unistd.h>
#define MakeDir(p) mkdir(p, 0755)
#define RemoveDir(p) rmdir(p)
#endif

namespace {

using TDebugLog = TFreshLogTest;

TEST_F(TDebugLog, FailedLockLineIsCodePage932Bytes) {
  const TGXResult invalidCall = TGXResult(0x8876086C);
  EXPECT_EQ(CheckError(invalidCall, "LoadBMP中にサーフェスがロックできませんでした"), invalidCall);
  // "#00001 | LoadBMP中にサーフェスがロックできませんでした(Error Code = D3DERR_INVALIDCALL )" CR LF
  const std::string expected =
      "#00001 | LoadBMP"
      "\x92\x86\x82\xC9\x83\x54\x81\x5B\x83\x74\x83\x46\x83\x58\x82\xAA\x83\x8D\x83\x62\x83\x4E"
      "\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD"
      "(Error Code = D3DERR_INVALIDCALL )\r\n";
  EXPECT_EQ(LogText(), expected);
}

TEST_F(TDebugLog, LogLiesBesideTheProgram) {
  EXPECT_EQ(DebugLogPath(), ProgramFolder() + "GXQuoxa_DebugLog.txt");
}

TEST_F(TDebugLog, OwnFailureCodeHasNoName) {
  EXPECT_EQ(CheckError(1, "x"), 1);
  EXPECT_EQ(LogText(), "#00001 | x(Error Code = UNKNOWN ERROR ... $00000001)\r\n");
}

TEST_F(TDebugLog, SuccessLogsNothingWhateverTheSwitches) {
  for (int bits = 0; bits < 8; ++bits) {
    GXLogState().HaltOnError = bits & 1;
    GXLogState().DebugMessage = bits & 2;
    GXLogState().DetailedLog = bits & 4;
    EXPECT_EQ(CheckError(0, "never"), 0);
  }
  EXPECT_FALSE(LogExists());
  EXPECT_EQ(GXLogState().LineCount, 0);
}

TEST_F(TDebugLog, LinesAreNumberedAndIndentedByTheNestingLevel) {
  struct TLine {
    int32_t Level;
    const char* Message;
    const char* Expected;
  };
  const TLine lines[] = {
      {0, "first", "#00001 | first"},
      {1, "one", "#00002 |   one"},
      {-3, "negative level", "#00003 | negative level"},
      {0, "", "#00004 | "},
      {3, "", "#00005 |       "},
      {0, "100% %s %d", "#00006 | 100% %s %d"},
      {2, "seventh", "#00007 |     seventh"},
  };
  std::string expected;
  for (const TLine& line : lines) {
    GXLogState().NestLevel = line.Level;
    WriteDebugLog(line.Message);
    expected += std::string(line.Expected) + "\r\n";
  }
  EXPECT_EQ(LogText(), expected);
  EXPECT_EQ(GXLogState().LineCount, 7);
}

TEST_F(TDebugLog, NumbersGrowPastFiveDigits) {
  GXLogState().LineCount = 99999;  // as after that many lines of this run
  WriteDebugLog("a");
  WriteDebugLog("b");
  EXPECT_EQ(LogText(), "#100000 | a\r\n#100001 | b\r\n");
}

TEST_F(TDebugLog, NewRunReplacesTheEarlierLog) {
  WriteDebugLog("old 1");
  WriteDebugLog("old 2");
  WriteDebugLog("old 3");
  ASSERT_EQ(LogText().substr(LogText().rfind('#')), "#00003 | old 3\r\n");
  GXLogState() = TGXLogState{};  // the state a new run of the program starts with
  WriteDebugLog("new");
  EXPECT_EQ(LogText(), "#00001 | new\r\n");
}

TEST_F(TDebugLog, SwitchesDecideWhatIsWritten) {
  struct TCase {
    bool DebugMessage, DetailedLog, Detailed;
    bool Written;
  };
  const TCase cases[] = {
      {true, true, false, true},   {true, false, false, true}, {false, true, false, false},
      {true, true, true, true},    {true, false, true, false}, {false, true, true, false},
      {false, false, true, false},
  };
  for (const TCase& c : cases) {
    SetUp();
    GXLogState().DebugMessage = c.DebugMessage;
    GXLogState().DetailedLog = c.DetailedLog;
    if (c.Detailed)
      WriteDetailedLog("line");
    else
      WriteDebugLog("line");
    EXPECT_EQ(LogText(), c.Written ? "#00001 | line\r\n" : "")
        << c.DebugMessage << c.DetailedLog << c.Detailed;
  }
}

TEST_F(TDebugLog, CheckWithLogSwitchClearedWritesNothingAndReturnsTheCode) {
  GXLogState().DebugMessage = false;
  EXPECT_EQ(CheckError(TGXResult(0x88760868), "lost"), TGXResult(0x88760868));
  EXPECT_FALSE(LogExists());
}

using TDebugLogDeathTest = TFreshLogTest;

TEST_F(TDebugLogDeathTest, HaltEndsTheProcessAfterWritingTheLine) {
  GXLogState().HaltOnError = true;
  EXPECT_EXIT(CheckError(1, "halted"), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(LogText(), "#00001 | halted(Error Code = UNKNOWN ERROR ... $00000001)\r\n");
}

TEST_F(TDebugLogDeathTest, HaltWithLogSwitchClearedWritesNothing) {
  GXLogState().HaltOnError = true;
  GXLogState().DebugMessage = false;
  EXPECT_EXIT(CheckError(TGXResult(0x8876086C), "quiet"), ::testing::ExitedWithCode(1), "");
  EXPECT_FALSE(LogExists());
}

// A check reached from a static destructor ends the process there: exit's own
// status never arrives.
struct TChecksWhenDestroyed {
  ~TChecksWhenDestroyed() { CheckError(1, "from a destructor"); }
};

TEST_F(TDebugLogDeathTest, HaltIsSafeInsideStaticDestructors) {
  GXLogState().HaltOnError = true;
  EXPECT_EXIT(
      {
        static TChecksWhenDestroyed checker;
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(LogText(), "#00001 | from a destructor(Error Code = UNKNOWN ERROR ... $00000001)\r\n");
}

// A reporter such as the program's own, which shows the error in a box.
void ReportWithMark(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "reported: %s\n", e.what());
  }
}

struct TLogsWhenDestroyed {
  ~TLogsWhenDestroyed() {
    RunWithoutEscape([] { WriteDebugLog("from a destructor"); });
  }
};

TEST_F(TDebugLogDeathTest, AnErrorWhereNoneMayLeaveIsReportedAndEndsWithCodeOne) {
  const std::string path = DebugLogPath();
  EXPECT_EXIT(
      {
        MakeDir(path.c_str());  // the log cannot be created
        SetGXErrorReporter(ReportWithMark);
        { TLogsWhenDestroyed logger; }
        std::fprintf(stderr, "still running\n");
        std::exit(7);
      },
      ::testing::ExitedWithCode(1), "reported: 入出力.*GXQuoxa_DebugLog\\.txt");
  RemoveDir(path.c_str());
}

TEST_F(TDebugLog, LogFailureRaisesAndIsRetriedOnTheNextLine) {
  // A folder where the log should be: the file cannot be created.
  const std::string path = DebugLogPath();
  ASSERT_EQ(MakeDir(path.c_str()), 0);
  GXLogState().HaltOnError = true;
  // The error leaves the check before the halt: this process goes on.
  try {
    CheckError(1, "lost line");
    ADD_FAILURE() << "no input/output error";
  } catch (const EInOutError& e) {
    EXPECT_NE(e.ErrorCode, 0);
    // Shown to the user as it is, so it names the file.
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_THROW(WriteDebugLog("lost too"), EInOutError);
  EXPECT_EQ(GXLogState().LineCount, 0);
  ASSERT_EQ(RemoveDir(path.c_str()), 0);
  WriteDebugLog("after");
  EXPECT_EQ(LogText(), "#00001 | after\r\n");
}

#ifndef _WIN32
// A full disk: the file opens, but its line cannot reach the disk. The error
// names the file and carries the system's code of the failed write.
TEST_F(TDebugLog, LogOnAFullDiskRaisesWithTheCodeOfTheFailedWrite) {
  const std::string path = DebugLogPath();
  ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
  try {
    WriteDebugLog("lost on a full disk");
    ADD_FAILURE() << "no input/output error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENOSPC);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  ASSERT_EQ(std::remove(path.c_str()), 0);
}
#endif

}  // namespace
