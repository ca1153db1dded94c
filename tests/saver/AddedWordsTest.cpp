/*
 * ParseAddedWords skips a header of 15 lines of code page 932 text, then takes each full group of
 * three lines as idiom, meaning and reading. Only the groups that pass IsValidAddedRecord are
 * kept. ReadAddedWords does the same for a file but reads no more than AddedWordsMaxBytes of it.
 * LoadAddedWords places the kept records in the game's idiom pool after the built-in ones.
 */
#include "saver/AddedWords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "rtl/Exception.h"
#include "RecordingHost.h"
#include "saver/AnsiText.h"
#include "saver/PelloranthGame.h"

namespace {
// Lines joined by Break, each UTF-16 line turned into code page 932.
std::string FileText(const std::vector<std::u16string>& Lines, const std::string& Break = "\r\n",
                     bool FinalBreak = true) {
  std::string text;
  for (size_t i = 0; i < Lines.size(); ++i) {
    text += UnicodeToAnsi(Lines[i]);
    if (i + 1 < Lines.size() || FinalBreak) text += Break;
  }
  return text;
}

std::vector<std::u16string> Header() {
  std::vector<std::u16string> h(15, u"見出し");
  // An idiom inside the header shows that header lines never become a record.
  h[3] = u"一期一会";  // idioms in the header are never read
  h[4] = u"意味";
  h[5] = u"よみ";
  return h;
}

std::vector<std::u16string> WithRecords(std::vector<std::vector<std::u16string>> Records) {
  std::vector<std::u16string> lines = Header();
  for (auto& r : Records) lines.insert(lines.end(), r.begin(), r.end());
  return lines;
}

const std::vector<std::u16string> Record = {u"花鳥風月", u"自然の美しい景色", u"かちょうふうげつ"};
}  // namespace

TEST(AddedWords, RecordsStartAtLineSixteenAndAnIncompleteGroupIsIgnored) {
  const struct {
    size_t Lines;
    size_t Records;
  } cases[] = {{17, 0}, {18, 1}, {19, 1}, {20, 1}, {21, 2}, {0, 0}, {15, 0}};
  for (const auto& c : cases) {
    std::vector<std::u16string> lines = Header();
    while (lines.size() < c.Lines) lines.insert(lines.end(), Record.begin(), Record.end());
    // Whole records are added past the count and then cut back: 17 lines leave the header and a
    // group without its reading, which gives no record.
    lines.resize(c.Lines);
    auto records = ParseAddedWords(FileText(lines));
    ASSERT_EQ(records.size(), c.Records) << c.Lines << " lines";
    if (!records.empty()) {
      EXPECT_EQ(records[0].Jukugo, u"花鳥風月");
      EXPECT_EQ(records[0].Imi, u"自然の美しい景色");
      EXPECT_EQ(records[0].Yomi, u"かちょうふうげつ");
    }
  }
}

TEST(AddedWords, InvalidRecordsAreSkippedAndTheNextKeepsItsPlace) {
  const struct {
    const char16_t *Jukugo, *Imi, *Yomi;
    bool Valid;
  } cases[] = {
      {u"花鳥風", u"意味", u"よみ", false},     {u"花鳥風月雪", u"意味", u"よみ", false},
      {u"", u"意味", u"よみ", false},           {u"花鳥風月", u"", u"よみ", false},
      {u"花鳥風月", u" ", u"よみ", false},      {u"花鳥風月", u"意味", u"\u3000", false},
      {u"花鳥風月", u"  ", u"よみ", true},      {u"花鳥風月", u" 意味", u"よみ ", true},
      {u"花鳥風月", u"意味", u"\u3000\u3000", true}, {u"abcd", u"x", u"y", true},
  };
  // Idioms of three or five characters are refused and four are kept, as are a meaning of two
  // blanks and a reading of two ideographic spaces, where one alone is refused. The valid Record
  // follows each case, so a refused group must not shift it out of line.
  for (const auto& c : cases) {
    auto records = ParseAddedWords(FileText(WithRecords({{c.Jukugo, c.Imi, c.Yomi}, Record})));
    ASSERT_EQ(records.size(), c.Valid ? 2u : 1u) << std::string(UnicodeToAnsi(c.Jukugo));
    EXPECT_EQ(records.back().Jukugo, u"花鳥風月");
    EXPECT_EQ(records.back().Yomi, u"かちょうふうげつ");
    if (c.Valid) {
      EXPECT_EQ(records[0].Imi, c.Imi);
      EXPECT_EQ(records[0].Yomi, c.Yomi);
    }
  }
}

TEST(AddedWords, LineEndingsAllReadAlikeAndAFinalBreakAddsNoLine) {
  const auto lines = WithRecords({Record, {u"一日一善", u"一日に一つ善い行いをすること", u"いちにちいちぜん"}});
  const auto expected = ParseAddedWords(FileText(lines));
  ASSERT_EQ(expected.size(), 2u);
  // LF alone and CR alone, with or without a last break, must give the same two records as CR LF.
  for (const char* brk : {"\n", "\r"})
    for (bool final : {true, false}) {
      auto records = ParseAddedWords(FileText(lines, brk, final));
      ASSERT_EQ(records.size(), 2u);
      EXPECT_EQ(records[1].Imi, expected[1].Imi);
    }
  // an empty line inside the records is a line of its own
  auto lines2 = WithRecords({{u"花鳥風月", u"", u"かちょうふうげつ"}, Record});
  EXPECT_EQ(ParseAddedWords(FileText(lines2, "\n")).size(), 1u);
  // LF CR is two breaks: an empty meaning line follows
  std::string text = FileText(Header()) + UnicodeToAnsi(u"花鳥風月") + "\n\r" + UnicodeToAnsi(u"かちょうふうげつ") + "\r\n";
  EXPECT_TRUE(ParseAddedWords(text).empty());
}

TEST(AddedWords, TextEndsAtTheFirstNul) {
  std::string text = FileText(WithRecords({Record}));
  text += std::string("\0", 1) + FileText({u"一日一善", u"善い行い", u"いちにちいちぜん"});
  EXPECT_EQ(ParseAddedWords(text).size(), 1u);
  // Without the NUL, "x" and "y" would complete a valid group with the idiom; since the text ends
  // at the NUL, that group stays incomplete.
  std::string cut = FileText(Header()) + UnicodeToAnsi(u"花鳥風月") + "\r\n" + std::string("\0", 1) + "x\r\ny\r\n";
  EXPECT_TRUE(ParseAddedWords(cut).empty());
}

TEST(AddedWords, BinaryTextNeverCrashesAndYieldsOnlyValidRecords) {
  std::mt19937 gen(7);
  for (int round = 0; round < 200; ++round) {
    std::string text(size_t(gen() % 4096), '\0');
    // No byte is NUL; about one in four is CR, LF, 0x81 or 0xE0, which gives breaks and
    // double-byte characters, some of them cut short.
    for (char& b : text) b = char(gen() % 4 == 0 ? "\r\n\x81\xE0"[gen() % 4] : gen() % 255 + 1);
    for (const TJukugoEntry& e : ParseAddedWords(text)) ASSERT_TRUE(IsValidAddedRecord(e.Jukugo, e.Imi, e.Yomi));
  }
}

class AddedWordsFile : public ::testing::Test {
protected:
  void TearDown() override { std::remove(Path.c_str()); }
  void Write(const std::string& Bytes) { std::ofstream(Path, std::ios::binary) << Bytes; }
  std::string Path = ::testing::TempDir() + "added_words_test.txt";
};

TEST_F(AddedWordsFile, MissingFileGivesNoRecords) { EXPECT_TRUE(ReadAddedWords(Path).empty()); }

TEST_F(AddedWordsFile, ReadsTheRecordsOfAFile) {
  Write(FileText(WithRecords({Record, Record})));
  EXPECT_EQ(ReadAddedWords(Path).size(), 2u);
}

TEST_F(AddedWordsFile, OnlyTheFirstBytesOfAHugeFileAreReadAndARecordTheBoundCutsIsDropped) {
  // A header line fills the file up to the record the bound falls in; more
  // records lie behind it, beyond the bound.
  const std::string Last = FileText(Record), Idiom = UnicodeToAnsi(Record[0]), Meaning = UnicodeToAnsi(Record[1]),
                    Reading = UnicodeToAnsi(Record[2]);
  // Offset of the reading inside a record: the idiom, CR LF, the meaning, CR LF.
  const size_t ReadingAt = Idiom.size() + 2 + Meaning.size() + 2;
  const struct {
    const char* Name;
    size_t BoundInLast;  // bytes of the record before the bound
    bool Kept;
  } cases[] = {
      {"inside the idiom", 3, false},
      {"inside the meaning", Idiom.size() + 2 + 4, false},
      {"between the bytes of a reading's character", ReadingAt + 5, false},
      {"at the reading's end, its break beyond", ReadingAt + Reading.size(), true},
      {"between CR and LF", ReadingAt + Reading.size() + 1, true},
      {"after the whole record", Last.size(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::u16string> Lines = Header();
    Lines[0].clear();
    const std::string Rest = FileText(Lines);
    Write(std::string(AddedWordsMaxBytes - c.BoundInLast - Rest.size(), 'x') + Rest + Last + Last + Last);
    const auto records = ReadAddedWords(Path);
    // A reading read whole is kept even when its break lies beyond the bound; a cut inside any
    // line, or between a character's two bytes, drops the record.
    ASSERT_EQ(records.size(), c.Kept ? 1u : 0u);
    if (c.Kept) {
      EXPECT_EQ(records[0].Yomi, u"かちょうふうげつ");
    }
  }
}

TEST_F(AddedWordsFile, LoadedIdiomsFollowTheBuiltInOnesInThePool) {
  const std::string folder = ::testing::TempDir();
  // The file sits under AddedWordsFileName in DataFolder, so LoadAddedWords finds it, and TearDown
  // removes it by this path.
  Path = folder + AddedWordsFileName;
  Write(FileText(WithRecords({{u"花鳥", u"x", u"y"}, Record, {u"挙措進退", u"同じ字の別の熟語", u"きょそしんたい"}})));
  TRecordingHost host;
  TPelloranthGame game(host);
  game.DataFolder = folder;
  game.AddedUsedCount = 3;
  // The two-character first group is refused, leaving two records; the used flags and the used
  // count are reset for them.
  game.LoadAddedWords();
  ASSERT_EQ(game.AddedCount, 2);
  EXPECT_EQ(game.AddedUsed, std::vector<bool>(2, false));
  EXPECT_EQ(game.AddedUsedCount, 0);
  // Index 169 is still a built-in idiom, and the added ones follow from 170 in file order.
  EXPECT_EQ(game.Idiom(169).Jukugo, u"晴耕雨読");
  EXPECT_EQ(game.Idiom(170).Jukugo, u"花鳥風月");
  EXPECT_EQ(game.Idiom(171).Imi, u"同じ字の別の熟語");
}
