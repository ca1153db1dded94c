// The profile file over the real Windows profile functions, on files written
// for each case.
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

#include "rtl/IniValues.h"
#include "tests/rtl/IniTextCases.h"
#include "tests/rtl/UnicodeIniFile.h"

namespace {
class IniFileTest : public ::testing::Test {
protected:
  void SetUp() override { std::remove(Path.c_str()); }
  void TearDown() override { std::remove(Path.c_str()); }
  void Write(const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }
  std::string Read() const {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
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
// Where the Wine of the tests reads a file otherwise than Windows, our reading
// follows Windows, and the table says what Wine gives.
TEST_F(IniFileTest, OneReadingOfTheFileGivesWhatTheProfileFunctionsGive) {
  TIniFile ini(Path);
  EXPECT_FALSE(ini.ReadText().has_value());
  EXPECT_FALSE(TIniFile(::testing::TempDir() + "no_such_folder\\x.ini").ReadText().has_value());
  for (const TIniTextCase& c : IniTextCases()) {
    Write(c.Text);
    const std::optional<TIniText> text = ini.ReadText();
    ASSERT_TRUE(text.has_value()) << c.Name;
    EXPECT_EQ(text->ReadString(c.Section, c.Ident, "<none>"), c.Value) << c.Name;
    EXPECT_EQ(text->ValueExists(c.Section, c.Ident), c.Exists) << c.Name;
    if (c.Wine) {
      EXPECT_EQ(ini.ReadString(c.Section, c.Ident, "<none>"), *c.Wine) << c.Name;
      continue;
    }
    EXPECT_EQ(text->ReadString(c.Section, c.Ident, "<none>"), ini.ReadString(c.Section, c.Ident, "<none>")) << c.Name;
    EXPECT_EQ(text->ValueExists(c.Section, c.Ident), ini.ValueExists(c.Section, c.Ident)) << c.Name;
    EXPECT_EQ(text->ReadSection(c.Section), ini.ReadSection(c.Section)) << c.Name;
  }
  // The held reading follows each write as a new reading of the written file
  // gives it, its key list included; a Unicode file stays Unicode.
  for (const TIniWriteCase& c : IniWriteCases()) {
    Write(c.Text);
    TIniText text = ini.ReadText().value_or(TIniText());
    ini.WriteString(c.Section, c.Ident, c.Value);
    text.WriteString(c.Section, c.Ident, c.Value);
    const std::optional<TIniText> written = ini.ReadText();
    ASSERT_TRUE(written.has_value()) << c.Name;
    for (const auto& probe : c.After) {
      EXPECT_EQ(text.ReadString(probe.Section, probe.Ident, "<none>"), probe.Value) << c.Name << " " << probe.Ident;
      EXPECT_EQ(written->ReadString(probe.Section, probe.Ident, "<none>"), probe.Value)
          << c.Name << " " << probe.Ident;
    }
    EXPECT_EQ(text.ReadSection(c.Section), c.Keys) << c.Name;
    EXPECT_EQ(ini.ReadSection(c.Section), c.Keys) << c.Name;
    EXPECT_EQ(UnicodeProfileText(Read()).has_value(), UnicodeProfileText(c.Text).has_value()) << c.Name;
  }
  HANDLE lock = CreateFileA(Path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_THROW(ini.ReadText(), EFOpenError);
  CloseHandle(lock);
}

// A file that fails part way through is refused whole: what lies past the
// failure must not read as absent keys. A pipe that gives the first keys and
// then breaks fails as a file on a share that goes away does.
TEST_F(IniFileTest, AReadingThatFailsPartWayIsRefused) {
  const std::string pipe = "\\\\.\\pipe\\px_ini_file_test";
  struct TServer {
    HANDLE Pipe;
    std::string Text;
  } server{CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 1 << 16, 1 << 16, 0,
                            nullptr),
           "[Settei]\r\nSpeed=9\r\n"};
  ASSERT_NE(server.Pipe, INVALID_HANDLE_VALUE);
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](void* Server) -> DWORD {
        auto* s = static_cast<TServer*>(Server);
        ConnectNamedPipe(s->Pipe, nullptr);
        DWORD n = 0;
        WriteFile(s->Pipe, s->Text.data(), DWORD(s->Text.size()), &n, nullptr);
        // Gone once the reader has taken the first bytes.
        FlushFileBuffers(s->Pipe);
        CloseHandle(s->Pipe);
        return 0;
      },
      &server, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_THROW(TIniFile(pipe).ReadText(), EReadError);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

namespace {
// A profile file of the forms a user's editor may leave: sections and keys
// named in any case, blanks and tabs around them, comments, quotes, keys
// without a value, lines ended by CR LF, LF or CR alone, a last line without
// its line end, double-byte characters whose second byte is "]" or "\\", a NUL
// inside a value, long values.
std::string GeneratedProfileText(std::mt19937& Random) {
  const char* const sections[] = {"S", "s", "Settei", "SETTEI", "設定", "Aゾ"};
  const char* const keys[] = {"k", "K", "Speed", "speed", "3", "名前", "ソ"};
  const std::string values[] = {"", "v", "9", "0x0A", " a  b ", "\"q\"", "'s'", "\"\"", "\"open", "a=b",
                                "ＭＳ Ｐ明朝", "ソ\\", std::string("7") + '\0' + "junk", std::string(3000, 'x')};
  const char* const blanks[] = {"", "", " ", "\t", " \t "};
  const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
  auto pick = [&](const auto& From) -> const auto& { return From[Random() % std::size(From)]; };
  std::string text;
  const int lines = int(Random() % 16);
  for (int i = 0; i < lines; ++i) {
    std::string line = pick(blanks);
    switch (Random() % 10) {
      case 0:
      case 1:
        line += std::string("[") + pick(blanks) + pick(sections) + pick(blanks) + "]";
        if (Random() % 4 == 0) line += " old";
        break;
      case 2:
        line += std::string("[") + pick(sections);
        break;
      case 3:
        line += pick(keys);
        break;
      case 4:
        line += std::string(";") + pick(keys) + "=" + pick(values);
        break;
      case 5:
        break;
      default:
        line += pick(keys) + std::string(pick(blanks)) + "=" + pick(blanks) + pick(values);
    }
    // As many editors save it, the last line may end the file without a line end.
    if (i == lines - 1 && Random() % 3 == 0)
      text += line;
    else
      text += line + pick(blanks) + pick(ends);
  }
  return text;
}

// A comment line ahead of Text that makes the file longer than one read of
// ReadText, so that the read's end falls among the first keys.
std::string AfterAFullRead(const std::string& Text, bool Unicode, std::mt19937& Random) {
  // A Unicode file holds two bytes a character, after its two-byte mark.
  const size_t characters = Unicode ? (TIniFile::ReadSize - 2) / 2 : TIniFile::ReadSize;
  return ";" + std::string(characters - 3 - Random() % 64, 'c') + "\r\n" + Text;
}

}  // namespace

// Many generated files, plain and Unicode, some longer than one read: every
// key and key list of our one reading is what the profile functions give.
TEST_F(IniFileTest, GeneratedFilesReadAsTheProfileFunctionsReadThem) {
  const char* const sections[] = {"S", "Settei", "設定", "Aゾ", "none"};
  const char* const keys[] = {"k", "Speed", "3", "名前", "ソ", ";k", "none"};
  std::mt19937 random(29);
  for (int file = 0; file < 600; ++file) {
    const bool unicode = file % 3 == 2;
    std::string ansi = GeneratedProfileText(random);
    if (file % 4 == 1) ansi = AfterAFullRead(ansi, unicode, random);
    // Each file under a name of its own, so no cached reading of an earlier one answers.
    const std::string name = ::testing::TempDir() + "generated_" + std::to_string(file) + ".ini";
    std::ofstream(name, std::ios::binary) << (unicode ? UnicodeIniFile(ansi) : ansi);
    TIniFile ini(name);
    const std::optional<TIniText> text = ini.ReadText();
    ASSERT_TRUE(text.has_value());
    for (const char* section : sections) {
      SCOPED_TRACE(std::string(unicode ? "Unicode " : "") + "file " + std::to_string(file) + " [" + section + "]");
      EXPECT_EQ(text->ReadSection(section), ini.ReadSection(section));
      for (const char* key : keys)
        EXPECT_EQ(text->ReadString(section, key, "<none>"), ini.ReadString(section, key, "<none>")) << key;
    }
    std::remove(name.c_str());
    if (HasFailure()) {
      ADD_FAILURE() << "the file: " << ::testing::PrintToString(ansi);
      break;
    }
  }
}
