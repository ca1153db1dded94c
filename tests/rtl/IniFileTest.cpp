// The profile file over the real Windows profile functions, on files written
// for each case.
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>

#include "rtl/IniValues.h"
#include "tests/rtl/IniTextCases.h"

namespace {
class IniFileTest : public ::testing::Test {
protected:
  void SetUp() override { std::remove(Path.c_str()); }
  void TearDown() override { std::remove(Path.c_str()); }
  void Write(const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }
  std::string Path = ::testing::TempDir() + "ini_file_test.ini";
};
}  // namespace

TEST_F(IniFileTest, MissingFileSectionOrKeyGiveTheDefault) {
  TIniFile ini(Path);
  EXPECT_EQ(ini.ReadString("Font", "Name", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("Settei", "Speed", 5), 5);
  EXPECT_FALSE(ini.ValueExists("Font", "Name"));
  Write("[Font]\r\nName=Arial\r\n");
  EXPECT_EQ(ini.ReadString("Other", "Name", "none"), "none");
  EXPECT_EQ(ini.ReadString("Font", "Size", "none"), "none");
  EXPECT_FALSE(ini.ValueExists("Other", "Name"));
}

TEST_F(IniFileTest, NamesIgnoreCaseAndAKeyExistsEvenWhenEmpty) {
  Write("[Font]\r\nName=\r\n[BGM]\r\nsingle=1\r\n");
  TIniFile ini(Path);
  EXPECT_TRUE(ini.ValueExists("Font", "Name"));
  EXPECT_TRUE(ini.ValueExists("FONT", "name"));
  EXPECT_EQ(ini.ReadString("Font", "Name", "x"), "");
  EXPECT_TRUE(ini.ReadBool("bgm", "Single", false));
  EXPECT_FALSE(ini.ValueExists("Font", "Nam"));
}

TEST_F(IniFileTest, IntegersAndBooleansFollowTheTextRule) {
  Write("[S]\r\na=0x0A\r\nb=$10\r\nc=-3\r\nd=abc\r\ne=0\r\nf=7\r\ng=\r\nh=0x\r\n");
  TIniFile ini(Path);
  const struct {
    const char* Key;
    int32_t Value;
  } ints[] = {{"a", 10}, {"b", 16}, {"c", -3}, {"d", 99}, {"e", 0}, {"g", 99}, {"h", 99}, {"none", 99}};
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("S", c.Key, 99), c.Value) << c.Key;
  EXPECT_FALSE(ini.ReadBool("S", "e", true));
  EXPECT_TRUE(ini.ReadBool("S", "f", false));
  EXPECT_TRUE(ini.ReadBool("S", "d", true));
  EXPECT_FALSE(ini.ReadBool("S", "d", false));
}

TEST_F(IniFileTest, AStringIsCutAfter2047Bytes) {
  Write("[S]\r\nlong=" + std::string(3000, 'x') + "\r\nexact=" + std::string(2047, 'y') + "\r\n");
  TIniFile ini(Path);
  EXPECT_EQ(ini.ReadString("S", "long", ""), std::string(IniStringBufferSize - 1, 'x'));
  EXPECT_EQ(ini.ReadString("S", "exact", ""), std::string(2047, 'y'));
}

TEST_F(IniFileTest, ALongSectionStillFindsItsLastKey) {
  std::string text = "[Picture]\r\n";
  for (int i = 0; i < 3000; ++i) text += "Key" + std::to_string(10000 + i) + "=v\r\n";
  Write(text);
  TIniFile ini(Path);
  EXPECT_TRUE(ini.ValueExists("Picture", "Key12999"));
  EXPECT_FALSE(ini.ValueExists("Picture", "Key13000"));
}

TEST_F(IniFileTest, WritesReadBackAndAFailedWriteRaises) {
  TIniFile ini(Path);
  ini.WriteString("Font", "Name", "ＭＳ Ｐゴシック");
  ini.WriteInteger("Settei", "Speed", -12);
  ini.WriteBool("Settei", "ImiHyoji", false);
  EXPECT_EQ(ini.ReadString("Font", "Name", ""), "ＭＳ Ｐゴシック");
  EXPECT_EQ(ini.ReadString("Settei", "Speed", ""), "-12");
  EXPECT_EQ(ini.ReadString("Settei", "ImiHyoji", ""), "0");
  const std::string bad = ::testing::TempDir() + "no_such_folder\\x.ini";
  TIniFile broken(bad);
  try {
    broken.WriteString("S", "k", "v");
    ADD_FAILURE() << "no error";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message, bad + " に書き込めません");
  }
}

// One reading of the whole file gives every key as the profile functions give
// it, and is refused, not answered with defaults, when the file cannot be read.
TEST_F(IniFileTest, OneReadingOfTheFileGivesWhatTheProfileFunctionsGive) {
  TIniFile ini(Path);
  EXPECT_FALSE(ini.ReadText().has_value());
  EXPECT_FALSE(TIniFile(::testing::TempDir() + "no_such_folder\\x.ini").ReadText().has_value());
  for (const TIniTextCase& c : IniTextCases()) {
    Write(c.Text);
    const std::optional<TIniText> text = ini.ReadText();
    ASSERT_TRUE(text.has_value()) << c.Name;
    EXPECT_EQ(text->ReadString(c.Section, c.Ident, "<none>"), ini.ReadString(c.Section, c.Ident, "<none>")) << c.Name;
    EXPECT_EQ(text->ValueExists(c.Section, c.Ident), ini.ValueExists(c.Section, c.Ident)) << c.Name;
    EXPECT_EQ(text->ReadSection(c.Section), ini.ReadSection(c.Section)) << c.Name;
  }
  for (const TIniWriteCase& c : IniWriteCases()) {
    Write(c.Text);
    TIniText text(c.Text);
    ini.WriteString(c.Section, c.Ident, c.Value);
    text.WriteString(c.Section, c.Ident, c.Value);
    const std::optional<TIniText> written = ini.ReadText();
    ASSERT_TRUE(written.has_value()) << c.Name;
    for (const auto& probe : c.After)
      EXPECT_EQ(text.ReadString(probe.Section, probe.Ident, "<none>"),
                written->ReadString(probe.Section, probe.Ident, "<none>"))
          << c.Name << " " << probe.Ident;
  }
  HANDLE lock = CreateFileA(Path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_THROW(ini.ReadText(), EFOpenError);
  CloseHandle(lock);
}
