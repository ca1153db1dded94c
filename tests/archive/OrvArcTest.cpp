/*
 * Tests the archive reader and its byte-pair expander on archives built in memory. LayOut writes a
 * header, a directory of fixed-size entries and then each entry's data, so a test states its
 * entries and header fields and gets bytes with the offsets filled in. Lookup and ErrorOf run
 * ReadArchiveEntry on a fresh stream of those bytes, while Expand feeds hand-written encoded
 * blocks straight to ExpandBytePairs. Every damaged input must raise EORXError. The file test
 * checks that ReadArchiveFile lets go of its file whether or not it finds the entry.
 */
#include "archive/OrvArc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "rtl/FileStream.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The whole message for input without the signature ORX0 at byte 4; it is compared exactly, while
// damage messages are matched only by their prefix.
const char kBadSignature[] = "Orvalune Archiveの扱えるデータではありません";

// One directory entry of a test archive. Offset and StoredSize are filled in by
// LayOut unless given; Name is copied into the 256-byte field as it is.
struct TTestEntry {
  std::string Name;
  TBytes Data;
  // The size field at +8: for an unencoded entry the number of bytes read, for an encoded one the
  // size handed to the expander; the stored size at +4 is always Data's length.
  uint32_t Size;
  // Writes 0 in place of the data's offset, which the reader answers as not found.
  bool ZeroOffset = false;
};

struct TTestArchive {
  // Only the value 1 marks the data as encoded, as OnlyCompressedOneMeansEncoded checks.
  uint32_t Compressed = 0;
  // LayOut copies exactly four bytes, so a signature must hold at least four characters.
  std::string Signature = "ORX0";
  std::vector<TTestEntry> Entries;
  std::optional<int32_t> EntryCount = std::nullopt;  // unset: the number of Entries
};

// Writes v little-endian into four bytes that must already exist; b never grows here.
void PutLE32(TBytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Header, directory, then each entry's data in directory order.
TBytes LayOut(const TTestArchive& a) {
  // Zero-filled, so a name shorter than 256 bytes ends in NUL.
  TBytes b(kORXHeaderSize + a.Entries.size() * kORXEntrySize, 0);
  PutLE32(b, 0, a.Compressed);
  std::memcpy(&b[4], a.Signature.data(), 4);
  // A negative EntryCount goes out as its bit pattern, so -5 becomes 0xFFFFFFFB.
  PutLE32(b, 8, uint32_t(a.EntryCount.value_or(int32_t(a.Entries.size()))));
  for (size_t i = 0; i < a.Entries.size(); ++i) {
    const TTestEntry& e = a.Entries[i];
    size_t at = kORXHeaderSize + i * kORXEntrySize;
    // b.size() is where this entry's data is about to be appended: after the whole directory and
    // all earlier entries' data.
    PutLE32(b, at, e.ZeroOffset ? 0 : uint32_t(b.size()));
    PutLE32(b, at + 4, uint32_t(e.Data.size()));
    PutLE32(b, at + 8, e.Size);
    // A name of 256 bytes or more fills the field with no NUL, and any longer name is cut.
    std::memcpy(&b[at + 12], e.Name.data(), std::min<size_t>(e.Name.size(), 256));
    b.insert(b.end(), e.Data.begin(), e.Data.end());
  }
  return b;
}

// The stored bytes are the text itself, and the size field is their count.
TTestEntry Plain(const std::string& Name, const std::string& Text) {
  return {Name, TBytes(Text.begin(), Text.end()), uint32_t(Text.size())};
}

// Rewinds, so the reader starts at the archive's first byte.
TMemoryStream StreamOf(const TBytes& b) {
  TMemoryStream s;
  s.WriteBuffer(b.data(), int32_t(b.size()));
  s.SetPosition(0);
  return s;
}

// Both helpers copy the stream's whole memory, whatever its position.
TBytes Contents(TMemoryStream& s) { return TBytes(s.Memory(), s.Memory() + s.GetSize()); }

std::string Text(TMemoryStream& s) { return std::string(s.Memory(), s.Memory() + s.GetSize()); }

// Each call builds its own stream, and the entry comes back as a separate stream that is still
// used after s is gone.
std::unique_ptr<TMemoryStream> Lookup(const TTestArchive& a, const std::string& ID) {
  TMemoryStream s = StreamOf(LayOut(a));
  return ReadArchiveEntry(s, ID);
}

// Returns the EORXError message, or a marker text when nothing was raised, so a comparison fails
// with a readable value; any other exception passes on to the test.
std::string ErrorOf(const TTestArchive& a, const std::string& ID) {
  try {
    Lookup(a, ID);
  } catch (const EORXError& e) {
    return e.Message;
  }
  return "(no EORXError)";
}

std::unique_ptr<TMemoryStream> Expand(const TBytes& Stored, uint32_t Size) {
  TMemoryStream s = StreamOf(Stored);
  return ExpandBytePairs(s, Size);
}

// Code 128 is the pair 41 42, every other code a literal.
const TBytes kRepeatedPairBlock = {0xFF, 0x41, 0x42, 0xFE, 0x02, 0x00, 0x00, 0x00, 0x80, 0x80};

}  // namespace

// In the table, 0xFF steps over codes 0-127 as literals and one entry follows, code 128 = 41 42.
// Then 0xFE steps over the last 127 codes to 256. Packed size 2 and the codes 80 80 follow.
TEST(ExpandBytePairs, RepeatedPairExpandsToFourBytesAtPositionZero) {
  auto r = Expand(kRepeatedPairBlock, 4);
  EXPECT_EQ(Contents(*r), (TBytes{0x41, 0x42, 0x41, 0x42}));
  EXPECT_EQ(r->GetPosition(), 0);
}

// A table is a run of counts. A byte above 127 steps over byte - 127 codes as literals and is
// followed by one entry, unless the step reached 256. A byte up to 127 is followed by byte + 1
// entries. An entry is a left byte plus a right byte, and the right byte is left out when the left
// byte equals the entry's own code. Blocks repeat until the data ends.
TEST(ExpandBytePairs, TablesSkipsLiteralsBlocksAndNesting) {
  struct {
    const char* What;
    TBytes Stored;
    std::string Expected;
  } cases[] = {
      {"pairs nested on both sides expand left first: 80=(81,82) 81=AB 82=CD",
       {0xFF, 0x81, 0x82, 0x01, 'A', 'B', 'C', 'D', 0xFC, 1, 0, 0, 0, 0x80},
       "ABCD"},
      {"a left pair inside a pair: 80=(81,Z) 81=XY",
       {0xFF, 0x81, 'Z', 0x00, 'X', 'Y', 0xFD, 1, 0, 0, 0, 0x80},
       "XYZ"},
      {"table starting with a pair at code 0, then a literal listed without its second byte",
       {0x00, 'A', 'B', 0xFF, 0x81, 0xFD, 3, 0, 0, 0, 0x00, 0x81, 'A'},
       "AB\x81" "A"},
      {"each block has its own table: 80 is a pair in the first and a literal in the second",
       {0xFF, 'A', 'B', 0xFE, 1, 0, 0, 0, 0x80, 0xFF, 0x80, 0xFE, 1, 0, 0, 0, 0x80},
       "AB\x80"},
      {"a block with no code bytes", {0xFF, 'A', 'B', 0xFE, 0, 0, 0, 0}, ""},
      {"no blocks at all", {}, ""},
  };
  // The third case's expected text is split after \x81, or the hex escape would take the A as one
  // more digit.
  for (auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case asks for exactly the length of its expected text.
    auto r = Expand(c.Stored, uint32_t(c.Expected.size()));
    EXPECT_EQ(Text(*r), c.Expected);
    EXPECT_EQ(r->GetPosition(), 0);
  }
}

TEST(ExpandBytePairs, DeepestAcyclicTableFitsTheStack) {
  // Code k is the pair (k-1, 0) for k = 1 to 255: code 255 nests 255 pairs deep.
  TBytes t = {0x00, 0x00, 0x7E};
  // The first count 0 gives code 0, whose left byte 00 equals its code, so it is a literal with no
  // second byte. 0x7E then opens the 127 entries for codes 1-127, and the 0x7F pushed at k = 128
  // opens the 128 entries for codes 128-255.
  for (int k = 1; k <= 255; ++k) {
    if (k == 128) t.push_back(0x7F);
    t.push_back(uint8_t(k - 1));
    t.push_back(0x00);
  }
  TBytes stored = t;
  // Packed size 1 and the single code 255. Code k expands to k + 1 zeros, so the result is 256.
  stored.insert(stored.end(), {1, 0, 0, 0, 0xFF});
  auto r = Expand(stored, 256);
  EXPECT_EQ(Contents(*r), TBytes(256, 0));
}

// The block yields four bytes for a size of 3, and all four are kept.
TEST(ExpandBytePairs, MoreThanSizeGrowsTheResult) {
  auto r = Expand(kRepeatedPairBlock, 3);
  EXPECT_EQ(Text(*r), "ABAB");
}

TEST(ExpandBytePairs, DamagedBlocksRaise) {
  // Code k = (k-1, k-1) for k = 1 to 40 doubles 40 times: past any stream's size.
  TBytes doubling = {0x00, 0x00, 39};
  // Code 0 is a literal and code k is (k-1, k-1), so code k expands to 2^k bytes.
  for (int k = 1; k <= 40; ++k) doubling.insert(doubling.end(), {uint8_t(k - 1), uint8_t(k - 1)});
  // 0xFF steps from code 41 to 169, which must then have one entry and is given as a literal. 0xD5
  // steps over the last 86 codes to 256. Packed size 1 and the code 40 follow.
  doubling.insert(doubling.end(), {0xFF, 169, 0xD5, 1, 0, 0, 0, 40});

  struct {
    const char* What;
    TBytes Stored;
    uint32_t Size;
  } cases[] = {
      {"a skip past code 256", {0xFF, 'A', 'B', 0xFF, 0, 0, 0, 0}, 2},
      {"a count running past code 255", {0xFF, 'A', 'B', 0xFC, 0xFE, 0x01, 0xFF, 0xFF, 0, 0, 0, 0}, 2},
      {"the data ends inside the table", {0xFF, 'A'}, 2},
      {"the data ends inside the packed size", {0xFF, 'A', 'B', 0xFE, 2, 0}, 2},
      {"fewer code bytes than the packed size", {0xFF, 'A', 'B', 0xFE, 3, 0, 0, 0, 0x80, 0x80}, 6},
      {"a cycle of two pairs", {0xFF, 0x81, 'A', 0x00, 0x80, 'B', 0xFD, 1, 0, 0, 0, 0x80}, 2},
      {"a pair containing itself", {0xFF, 'A', 0x80, 0xFE, 1, 0, 0, 0, 0x80}, 2},
      {"fewer bytes than the size", kRepeatedPairBlock, 5},
      {"an expansion of 2 GB or more", doubling, 16},
  };
  // Traces: the skip case steps 128 codes from 129 to 257. In the count case, 0xFC steps from 129
  // to 254, FE makes 254 a literal, and count 1 then asks for codes 255 and 256. A result shorter
  // than the size raises (4 for 5), while a longer one is kept.
  for (auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_THROW(Expand(c.Stored, c.Size), EORXError);
  }
}

TEST(ReadArchiveEntry, LookupIgnoresAsciiCaseAndLeavesTheArchiveBehindTheEntry) {
  TTestArchive a;
  a.Entries = {Plain("road.bmp", "road"), Plain("Leaf.bmp", "leaf"), Plain("Pelloranth_1.bmp", "p1")};
  TBytes laid = LayOut(a);
  TMemoryStream s = StreamOf(laid);
  auto r = ReadArchiveEntry(s, "LEAF.BMP");
  EXPECT_EQ(Text(*r), "leaf");
  EXPECT_EQ(r->GetPosition(), 0);
  // The entries hold 4, 4 and 2 bytes, so after Leaf's data the archive stream stands just before
  // the last entry's 2 bytes.
  EXPECT_EQ(s.GetPosition(), int64_t(laid.size()) - 2);
  EXPECT_EQ(Text(*Lookup(a, "pelloranth_1.BMP")), "p1");
}

TEST(ReadArchiveEntry, SecondByteOfADoubleByteCharacterIsNotLowered) {
  // "ア" is 83 41 and "ヂ" is 83 61: lowering the second byte would confuse them.
  TTestArchive a;
  a.Entries = {Plain("ア.bmp", "a")};
  EXPECT_EQ(Text(*Lookup(a, "ア.BMP")), "a");
  EXPECT_EQ(ErrorOf(a, "ヂ.bmp"), "アーカイブ内には指定されたID 'ヂ.bmp' を持つデータが見つかりません");
}

TEST(ReadArchiveEntry, FirstEntryWithTheNameWins) {
  TTestArchive a;
  // All three names match once ASCII case is ignored; the first in directory order answers.
  a.Entries = {Plain("leaf.bmp", "first"), Plain("LEAF.BMP", "second"), Plain("Leaf.bmp", "third")};
  EXPECT_EQ(Text(*Lookup(a, "Leaf.bmp")), "first");
}

TEST(ReadArchiveEntry, MissingIdsAreNotFoundQuotingTheIdAsGiven) {
  struct {
    const char* What;
    TTestArchive Archive;
    std::string ID;
  } cases[] = {
      {"no such name", {0, "ORX0", {Plain("road.bmp", "r")}}, "Nothing.BMP"},
      {"a name that is only a prefix", {0, "ORX0", {Plain("road.bmp", "r")}}, "road.bm"},
      {"no entries", {0, "ORX0", {}}, "Road.bmp"},
      {"a negative entry count", {0, "ORX0", {Plain("road.bmp", "r")}, -5}, "Road.bmp"},
      {"offset 0", {0, "ORX0", {{"road.bmp", {'r'}, 1, true}, Plain("road.bmp", "later")}}, "Road.bmp"},
  };
  // The braced archives fill Compressed, Signature, Entries and EntryCount in order. In the
  // offset-0 case the later entry with the same name is never reached: the zero offset ends the
  // lookup as not found. A negative count reads as no entries, not as damage.
  for (auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(ErrorOf(c.Archive, c.ID), "アーカイブ内には指定されたID '" + c.ID + "' を持つデータが見つかりません");
  }
}

TEST(ReadArchiveEntry, OnlyCompressedOneMeansEncoded) {
  for (uint32_t compressed : {0u, 2u, 0x100u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(compressed);
    TTestArchive a{compressed, "ORX0", {Plain("x", "raw bytes"), Plain("empty", "")}};
    EXPECT_EQ(Text(*Lookup(a, "x")), "raw bytes");
    // "empty" is the last entry, so its offset equals the file's length and its size is 0; it
    // still yields an empty stream at position 0.
    auto empty = Lookup(a, "empty");
    EXPECT_EQ(empty->GetSize(), 0);
    EXPECT_EQ(empty->GetPosition(), 0);
  }
}

TEST(ReadArchiveEntry, EncodedEntryIsExpanded) {
  // Compressed covers every entry. Leaf.bmp's stored bytes are the ten of kRepeatedPairBlock, with
  // size field 4.
  TTestArchive a{1, "ORX0", {Plain("skip", "??"), {"Leaf.bmp", kRepeatedPairBlock, 4}}};
  auto r = Lookup(a, "leaf.bmp");
  EXPECT_EQ(Text(*r), "ABAB");
  EXPECT_EQ(r->GetPosition(), 0);
}

TEST(ReadArchiveEntry, SignatureMustBeExactlyORX0) {
  TTestArchive a{0, "ORX0", {Plain("x", "x")}};
  // ORX0 passes first, so the loop's failures come from the signature alone. Each variant changes
  // one byte, ORXO the digit 0 into the letter O, and lowercase fails here, unlike in names.
  EXPECT_EQ(Text(*Lookup(a, "x")), "x");
  for (const char* sig : {"XRX0", "OXX0", "ORY0", "ORX1", "orx0", "ORx0", "ORXO"}) {
    SCOPED_TRACE(sig);
    a.Signature = sig;
    EXPECT_EQ(ErrorOf(a, "x"), kBadSignature);
  }
}

TEST(ReadArchiveEntry, DamagedArchivesRaise) {
  TTestArchive good{0, "ORX0", {Plain("x", "data")}};
  TBytes laid = LayOut(good);
  const size_t entry = kORXHeaderSize;

  // Each helper copies the good archive and patches one LE32 field: the count at 8, or a field of
  // the single entry (offset at 0, stored size at 4, size at 8).
  auto withCount = [&](uint32_t n) { TBytes b = laid; PutLE32(b, 8, n); return b; };
  auto withField = [&](size_t field, uint32_t v) { TBytes b = laid; PutLE32(b, entry + field, v); return b; };
  // Fills the whole name field with 'n', leaving no NUL.
  TBytes noNul = laid;
  std::memset(&noNul[entry + 12], 'n', 256);
  // A stored size of 100 against the 4 bytes present, read as encoded because byte 0 is set to 1.
  TBytes encodedPastEnd = withField(4, 100);
  encodedPastEnd[0] = 1;

  struct {
    const char* What;
    TBytes Archive;
    std::string Message;  // empty: one of the damage messages
  } cases[] = {
      {"an empty file", {}, kBadSignature},
      {"a short file that is no archive", {'a', 'b', 'c'}, kBadSignature},
      {"the file ends inside the header", TBytes(laid.begin(), laid.begin() + 100), ""},
      {"the file ends inside the directory", TBytes(laid.begin(), laid.begin() + 300), ""},
      {"an absurd entry count", withCount(0x7FFFFFFF), ""},
      {"a name without NUL", noNul, ""},
      {"unencoded data past the end", withField(8, 5), ""},
      {"an unencoded size of 4 GB", withField(8, 0xFFFFFFFF), ""},
      {"an offset past the end", withField(0, 0x7FFFFFF0), ""},
      {"encoded data past the end", encodedPastEnd, ""},
      {"the file ends inside the data", TBytes(laid.begin(), laid.end() - 1), ""},
  };
  // The two short inputs end before the signature's bytes and get the signature message. Every cut
  // or patch of the real archive keeps ORX0 and must report damage instead.
  for (auto& c : cases) {
    SCOPED_TRACE(c.What);
    TMemoryStream s = StreamOf(c.Archive);
    try {
      ReadArchiveEntry(s, "x");
      // Reached only when nothing was raised.
      ADD_FAILURE() << "no EORXError";
    } catch (const EORXError& e) {
      if (!c.Message.empty()) {
        EXPECT_EQ(e.Message, c.Message);
      } else {
        // rfind from position 0 finds the text only at the very start, so this is a prefix test.
        EXPECT_EQ(e.Message.rfind("Damaged archive", 0), 0u) << e.Message;
      }
    }
  }
}

TEST(ReadArchiveFile, ReadsTheEntryAndClosesTheFileOnEveryPath) {
  const std::string name = "orvarc_test.orx";
  {
    // The writing stream lives in its own scope, so it is closed before the reader opens the file.
    TBytes laid = LayOut({0, "ORX0", {Plain("Leaf.bmp", "leaf")}});
    TFileStream f(name, fmCreate);
    f.WriteBuffer(laid.data(), int32_t(laid.size()));
  }
  EXPECT_EQ(Text(*ReadArchiveFile(name, "LEAF.BMP")), "leaf");
  // A handle still open would make the exclusive open fail under Windows.
  EXPECT_NO_THROW({ TFileStream again(name, fmOpenReadWrite); });
  // The not-found path must release the file as well.
  EXPECT_THROW(ReadArchiveFile(name, "none.bmp"), EORXError);
  EXPECT_NO_THROW({ TFileStream again(name, fmOpenReadWrite); });
  // Removal also needs the file free, and it sets up the missing-file case.
  EXPECT_EQ(std::remove(name.c_str()), 0);
  // A missing file raises the file stream's open error, not EORXError.
  EXPECT_THROW(ReadArchiveFile(name, "Leaf.bmp"), EFOpenError);
}
