// The generated texts: code page 932 with CR LF line ends; the added-idioms
// file's records follow its 15 header lines.
#include <gtest/gtest.h>

#include <iconv.h>

#include <filesystem>
#include <fstream>

#include "saver/AddedWords.h"
#include "saver/AnsiText.h"
#include "saver/PelloranthGame.h"
#include "tests/saver/RecordingHost.h"
#include "tests/tools/DataFiles.h"
#include "tools/DataTexts.h"

namespace {
std::string Text(const std::string& Relative) {
  std::vector<uint8_t> B = ReadBytes(DataPath(Relative));
  return std::string(B.begin(), B.end());
}

// Strict conversion from code page 932; fails on any byte sequence outside it.
bool ToUTF16(const std::string& In, std::u16string& Out) {
  iconv_t C = iconv_open("UTF-16LE", "CP932");
  if (C == iconv_t(-1)) return false;
  std::string Buf(In.size() * 4 + 4, '\0');
  char* Src = const_cast<char*>(In.data());
  size_t SrcLeft = In.size(), DstLeft = Buf.size();
  char* Dst = Buf.data();
  bool Ok = iconv(C, &Src, &SrcLeft, &Dst, &DstLeft) != size_t(-1);
  iconv_close(C);
  Out.clear();
  for (char* P = Buf.data(); P + 1 < Dst; P += 2) Out += char16_t(uint8_t(P[0]) | uint8_t(P[1]) << 8);
  return Ok;
}

std::vector<std::string> Lines(const std::string& T) {
  std::vector<std::string> L;
  size_t At = 0;
  while (At < T.size()) {
    size_t E = T.find("\r\n", At);
    if (E == std::string::npos) E = T.size();
    L.push_back(T.substr(At, E - At));
    At = E + 2;
  }
  return L;
}

void ExpectCp932WithCrLf(const std::string& T) {
  std::u16string U;
  EXPECT_TRUE(ToUTF16(T, U));
  for (size_t I = 0; I < T.size(); ++I) {
    if (T[I] == '\n') {
      EXPECT_TRUE(I > 0 && T[I - 1] == '\r') << "lone LF at " << I;
    }
    if (T[I] == '\r') {
      EXPECT_TRUE(I + 1 < T.size() && T[I + 1] == '\n') << "lone CR at " << I;
    }
  }
  ASSERT_GE(T.size(), size_t(2));
  EXPECT_EQ(T.substr(T.size() - 2), "\r\n");
}
}  // namespace

TEST(GeneratedTexts, AddedWordsFileYieldsItsExampleRecordsAfterItsHeader) {
  const std::string T = Text(u8"PelloranthScrData/追加問題.txt");
  ExpectCp932WithCrLf(T);
  std::vector<std::string> L = Lines(T);
  ASSERT_GE(L.size(), size_t(18));
  EXPECT_EQ((L.size() - 15) % 3, 0u) << "a last record is incomplete";
  // Through the saver's own loading: every example record counts. The saver
  // names the file in code page 932, so it is copied under that name here.
  const std::string Folder = (std::filesystem::temp_directory_path() / "px-added-words-test").string() + "/";
  std::filesystem::create_directories(Folder);
  std::ofstream(Folder + AddedWordsFileName, std::ios::binary) << T;
  TRecordingHost Host;
  TPelloranthGame Game(Host);
  Game.DataFolder = Folder;
  Game.LoadAddedWords();
  const std::vector<TJukugoEntry>& Records = Game.AddedJukugo;
  const std::vector<TAddedWordExample>& Examples = AddedWordExamples();
  ASSERT_EQ(Game.AddedCount, int32_t(Examples.size()));
  EXPECT_EQ(Records.size(), (L.size() - 15) / 3);
  for (size_t I = 0; I < Records.size(); ++I) {
    EXPECT_EQ(Records[I].Jukugo, AnsiToUnicode(Examples[I].Jukugo));
    EXPECT_EQ(Records[I].Imi, AnsiToUnicode(Examples[I].Imi));
    EXPECT_EQ(Records[I].Yomi, AnsiToUnicode(Examples[I].Yomi));
    // Readings of 5 to 10 and meanings of up to 38 characters fit the saver's display.
    EXPECT_GE(Records[I].Yomi.size(), 5u);
    EXPECT_LE(Records[I].Yomi.size(), 10u);
    EXPECT_LE(Records[I].Imi.size(), 38u);
  }
  // The header explains the format and says where the records start.
  std::string Joined;
  for (size_t I = 0; I < 15; ++I) Joined += L[I];
  EXPECT_NE(AnsiToUnicode(Joined).find(u"16行目"), std::u16string::npos);
}

TEST(GeneratedTexts, ReadMeTellsWhatTheSaverIsAndHowToInstallConfigureAndRemoveIt) {
  const std::string T = Text("PelloranthScrData/ReadMe.txt");
  ExpectCp932WithCrLf(T);
  std::u16string U;
  ASSERT_TRUE(ToUTF16(T, U));
  for (const char16_t* Topic : {u"ミネリアペロラント", u"インストール", u"設定", u"アンインストール",
                                u"PelloranthSaverSetUp", u"PelloranthScrData", u"example.org"})
    EXPECT_NE(U.find(Topic), std::u16string::npos);
}

TEST(GeneratedTexts, ShippedLayoutHoldsTheSameFiles) {
  for (const char* Name : {"data.orx", "kabe_0.jpg", "kabe_1.jpg", "kabe_2.jpg", "seikai.wav", u8"追加問題.txt"}) {
    std::vector<uint8_t> Data = ReadBytes(DataPath(std::string("PelloranthScrData/") + Name));
    EXPECT_FALSE(Data.empty()) << Name;
    EXPECT_EQ(Data, ReadBytes(DataPath(std::string("shipped/PelloranthScrData/") + Name))) << Name;
  }
  // The read-me lies beside the installer, which copies it into the data folder.
  EXPECT_EQ(ReadBytes(DataPath("shipped/ReadMe.txt")), ReadBytes(DataPath("PelloranthScrData/ReadMe.txt")));
}
