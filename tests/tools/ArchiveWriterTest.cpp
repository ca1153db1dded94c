// Archives written by the tools' writer read back through the system's reader.
#include <gtest/gtest.h>

#include "archive/OrvArc.h"
#include "tests/tools/DataFiles.h"
#include "tools/ArchiveWriter.h"

namespace {
// Builds the named test bytes; an unknown kind yields an empty vector.
std::vector<uint8_t> Pattern(const std::string& Kind) {
  std::vector<uint8_t> D;
  // A fixed seed makes the "noise" bytes the same in every run.
  uint32_t S = 12345;
  auto Rand = [&] { S = S * 1103515245u + 12345u; return uint8_t(S >> 16); };
  if (Kind == "one byte") D = {0x5C};
  if (Kind == "zeros") D.assign(100000, 0);
  // 40 rows of 0 to 255, 10240 bytes.
  if (Kind == "all byte values") for (int R = 0; R < 40; ++R) for (int C = 0; C < 256; ++C) D.push_back(uint8_t(C));
  if (Kind == "noise") for (int I = 0; I < 30000; ++I) D.push_back(Rand());
  if (Kind == "text")
    for (int I = 0; I < 500; ++I) for (char C : std::string("the pelloranth crawls from leaf to leaf. ")) D.push_back(uint8_t(C));
  if (Kind == "runs and noise")
    for (int I = 0; I < 20000; ++I) D.push_back(I % 700 < 350 ? uint8_t(I / 700) : Rand());
  return D;
}

TMemoryStream StreamOf(const std::vector<uint8_t>& Bytes) {
  TMemoryStream M;
  M.WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
  // Rewound so the reader starts at the first byte.
  M.SetPosition(0);
  return M;
}

// Copies the whole stream, whatever its position.
std::vector<uint8_t> Contents(TMemoryStream& M) { return std::vector<uint8_t>(M.Memory(), M.Memory() + M.GetSize()); }
}  // namespace

class ArchiveRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(ArchiveRoundTrip, EveryEntryExpandsToItsBytes) {
  // Every pattern is archived both encoded and plain, beside a text entry and an empty one.
  for (bool Encode : {true, false}) {
    std::vector<TArchiveItem> Items = {{"First.bmp", Pattern(GetParam())}, {"second", Pattern("text")}, {"empty", {}}};
    TMemoryStream Archive = StreamOf(BuildArchive(Items, Encode));
    for (const TArchiveItem& It : Items) {
      // Rewound before each lookup, since the reader leaves the archive at another position.
      Archive.SetPosition(0);
      auto Entry = ReadArchiveEntry(Archive, It.Name);
      EXPECT_EQ(Entry->GetPosition(), 0);
      EXPECT_EQ(Contents(*Entry), It.Data) << It.Name << (Encode ? " encoded" : " plain");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Patterns, ArchiveRoundTrip,
                         ::testing::Values("one byte", "zeros", "all byte values", "noise", "text", "runs and noise"),
                         [](const auto& Info) {
                           std::string N = Info.param;
                           // Spaces are replaced because test names must be identifiers.
                           for (char& C : N) if (C == ' ') C = '_';
                           return N;
                         });

TEST(ArchiveWriter, EncodingShrinksPicturesLikeData) {
  std::vector<uint8_t> Runs = Pattern("zeros");
  std::vector<uint8_t> Encoded = EncodeBytePairs(Runs);
  // The 100000 zeros must encode into fewer than 5000 bytes.
  EXPECT_LT(Encoded.size(), Runs.size() / 20);
  std::vector<uint8_t> Noise = Pattern("noise");
  // Incompressible data costs only the blocks' tables and counts.
  EXPECT_LT(EncodeBytePairs(Noise).size(), Noise.size() + Noise.size() / 50);
}

TEST(ArchiveWriter, HeaderAndDirectoryAsTheReaderExpects) {
  std::vector<uint8_t> A = BuildArchive({{"Leaf.bmp", {1, 2, 3}}}, true);
  // A 256-byte header and one directory entry of 268 bytes: offset, stored size and original size,
  // then a 256-byte name from offset 12.
  ASSERT_GE(A.size(), size_t(256 + 268));
  EXPECT_EQ(std::string(A.begin() + 4, A.begin() + 8), "ORX0");
  EXPECT_EQ(Get32(A, 0), 1u);
  EXPECT_EQ(Get32(A, 8), 1u);
  EXPECT_EQ(Get32(A, 256), 256u + 268u);  // the data follows the directory
  EXPECT_EQ(Get32(A, 256 + 4), A.size() - (256 + 268));
  EXPECT_EQ(Get32(A, 256 + 8), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&A[256 + 12])), "Leaf.bmp");
  TMemoryStream Archive = StreamOf(A);
  // An upper-case name finds "Leaf.bmp", so lookup ignores letter case.
  EXPECT_EQ(Contents(*ReadArchiveEntry(Archive, "LEAF.BMP")), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ArchiveWriter, RefusesNamesTheDirectoryCannotHold) {
  EXPECT_THROW(BuildArchive({{std::string(256, 'a'), {1}}}, true), std::invalid_argument);
  EXPECT_THROW(BuildArchive({{"", {1}}}, true), std::invalid_argument);
  // 255 characters fit in the 256-byte name field with its terminating zero, while 256 and empty
  // names are refused.
  EXPECT_NO_THROW(BuildArchive({{std::string(255, 'a'), {1}}}, true));
}
