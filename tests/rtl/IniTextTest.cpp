// One reading of a profile file, looked up as the profile functions look up
// theirs, and changed as their writes change the file.
#include "rtl/IniText.h"

#include <gtest/gtest.h>

#include "tests/rtl/IniTextCases.h"

// A Unicode file's text reaches the rules through the system's conversion to
// the ANSI code page, which the Windows test holds against the system.
TEST(IniTextTest, KeysAreFoundAsTheProfileFunctionsFindThem) {
  for (const TIniTextCase& c : IniTextCases()) {
    if (UnicodeProfileText(c.Text)) continue;
    const TIniText text(c.Text);
    EXPECT_EQ(text.ReadString(c.Section, c.Ident, "<none>"), c.Value) << c.Name;
    EXPECT_EQ(text.ValueExists(c.Section, c.Ident), c.Exists) << c.Name;
  }
}

TEST(IniTextTest, IntegersBooleansAndKeyNamesComeFromTheValues) {
  const TIniText text("[S]\r\na=0x0A\r\nb=abc\r\nc=0\r\n; note\r\nd\r\ne=\r\n[T]\r\n");
  EXPECT_EQ(text.ReadInteger("S", "a", 5), 10);
  EXPECT_EQ(text.ReadInteger("S", "b", 5), 5);
  EXPECT_FALSE(text.ReadBool("S", "c", true));
  EXPECT_TRUE(text.ReadBool("S", "b", true));
  EXPECT_EQ(text.ReadSection("s"), (std::vector<std::string>{"a", "b", "c", "e"}));
  EXPECT_TRUE(text.ReadSection("T").empty());
  EXPECT_TRUE(text.ReadSection("U").empty());
}

TEST(IniTextTest, OnlyTheUtf16LittleEndianMarkMakesAUnicodeFile) {
  const struct {
    const char* Name;
    std::string Bytes;
    std::optional<std::u16string> Text;
  } cases[] = {
      {"the mark and two units", Utf16File(u"[\u8A2D"), u"[\u8A2D"},
      {"the mark alone", "\xFF\xFE", u""},
      {"a last odd byte", Utf16File(u"k") + "=", u"k"},
      {"one byte of the mark", "\xFF", std::nullopt},
      {"the UTF-8 mark", "\xEF\xBB\xBF[S]", std::nullopt},
      {"the reversed mark", ReversedUtf16File(u"[S]"), std::nullopt},
      {"plain text", "[S]\r\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UnicodeProfileText(c.Bytes), c.Text) << c.Name;
}

TEST(IniTextTest, AWriteChangesTheTextAsANewReadingOfTheWrittenFileGivesIt) {
  for (const TIniWriteCase& c : IniWriteCases()) {
    if (UnicodeProfileText(c.Text)) continue;
    TIniText text(c.Text);
    EXPECT_FALSE(text.Holds(c.Section, c.Ident, c.Value)) << c.Name;
    text.WriteString(c.Section, c.Ident, c.Value);
    EXPECT_TRUE(text.Holds(c.Section, c.Ident, c.Value)) << c.Name;
    for (const auto& probe : c.After)
      EXPECT_EQ(text.ReadString(probe.Section, probe.Ident, "<none>"), probe.Value) << c.Name << " " << probe.Ident;
    EXPECT_EQ(text.ReadSection(c.Section), c.Keys) << c.Name;
  }
}

// A write is left out only where a new reading would give the value already,
// so the file is not rewritten, nor refused when others may only read it.
TEST(IniTextTest, AValueIsHeldWhenANewReadingGivesItAlready) {
  const struct {
    const char* Name;
    std::string Text;
    const char* Value;
    bool Held;
  } cases[] = {
      {"the same value", "[S]\r\nk=7\r\n", "7", true},
      {"blanks around the value written", "[S]\r\nk=7\r\n", " 7 ", true},
      {"a NUL inside the stored value", std::string("[S]\r\nk=7") + '\0' + "junk\r\n", "7", true},
      {"a last line without its line end", "[S]\r\nk=7", "7", true},
      {"another value", "[S]\r\nk=7\r\n", "8", false},
      {"a key without a value", "[S]\r\nk\r\n", "", false},
      {"no such key", "[S]\r\nj=7\r\n", "7", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TIniText(c.Text).Holds("S", "k", c.Value), c.Held) << c.Name;
}
