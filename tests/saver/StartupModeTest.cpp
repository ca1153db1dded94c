/*
 * Tests the command-line decoding. DecideStartupMode matches /s and /p exactly in either case, and
 * accepts /c with any suffix. PreviewParentWindow reads the second argument as a decimal handle
 * and otherwise raises EConvertError quoting the text.
 */
#include "saver/StartupMode.h"

#include <gtest/gtest.h>

#include "rtl/IntegerText.h"

TEST(StartupMode, EachSwitchSelectsItsMode) {
  const struct {
    const char* Param1;
    TStartupMode Mode;
  } cases[] = {
      {"/s", smSaver},          {"/S", smSaver},          {"/s ", smNone},        {"-s", smNone},
      {"/sx", smNone},          {"s", smNone},            {"/p", smPreview},      {"/P", smPreview},
      {"/p1234", smNone},       {"-p", smNone},           {"", smSettings},       {"/c", smSettingsShown},
      {"/C", smSettingsShown},  {"/c:1234", smSettingsShown}, {"/config", smSettingsShown},
      {"/c99", smSettingsShown}, {"/", smNone},           {"c", smNone},          {" /c", smNone},
      {"/x", smNone},
  };
  // A leading space, a dash or a missing slash gives smNone. An empty argument gives smSettings.
  for (const auto& c : cases) EXPECT_EQ(DecideStartupMode(c.Param1), c.Mode) << "'" << c.Param1 << "'";
}

TEST(StartupMode, PreviewWindowIsTheDecimalHandle) {
  EXPECT_EQ(PreviewParentWindow("65802"), 65802);
  // Zero is taken as a number like any other.
  EXPECT_EQ(PreviewParentWindow("0"), 0);
}

TEST(StartupMode, PreviewWithoutANumberRaisesTheConversionMessage) {
  const struct {
    const char* Param2;
    std::string Message;
  } cases[] = {
      {"", "'' は整数ではありません"},
      {"abc", "'abc' は整数ではありません"},
      {"12 ", "'12 ' は整数ではありません"},
  };
  // An empty, non-numeric or space-padded argument raises EConvertError with the quoted text in
  // its message.
  for (const auto& c : cases) {
    try {
      PreviewParentWindow(c.Param2);
      ADD_FAILURE() << "no error for '" << c.Param2 << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, c.Message);
    }
  }
}
