// The BMP reader into plain memory: placement of rows and columns, every source
// depth, the refusals, damaged headers and a stream that fails part way.
#include "graphics/GXBmpReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BmpFile.h"
#include "LogFile.h"
#include "Surface.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

namespace {

// The whole log the reader leaves after a read error, one numbered entry ending in CR LF; negative
// widths and reads failing in the information header, the palette or a row all expect it.
const std::string kReadErrorLine = "#00001 | LoadBMP中に、読み込みエラーが発生しました\r\n";
// The log for a depth the reader does not take; the refusals use it, and so does a file that ends
// inside its information header.
const std::string kBitCountLine =
    "#00001 | 色数が8ビット～32ビットの範囲のビットマップを、LoadBMPには指定してください"
    "(Error Code = UNKNOWN ERROR ... $00000001)\r\n";

// Each test reads a file from memory into a TSurface, which can report pixels, untouched rows and
// intact guards around its area.
class TBmpReader : public TFreshLogTest {
protected:
  // Fill clears the stream, writes the bytes and rewinds it, so every call reads from byte 0 and
  // one stream serves every case of a test.
  void Read(TSurface& Surface, const std::vector<uint8_t>& Bytes) {
    Fill(FStream, Bytes);
    ReadBMP(Surface.Locked(), Surface.Area(), Surface.Format, FStream);
  }
  // Kept as a member so a test can look at the stream's position after the read.
  TMemoryStream FStream;
};

// A 256-entry palette whose entry i is blue i, green i + 1, red i + 2.
std::vector<uint8_t> RampPalette() {
  std::vector<uint8_t> p;
  // The fourth byte of each entry is 0, and the casts wrap: entry 1 is 0xFF030201 once read, entry
  // 255 is blue 255, green 0, red 1, read as 0xFF0100FF.
  for (int i = 0; i < 256; ++i) p.insert(p.end(), {uint8_t(i), uint8_t(i + 1), uint8_t(i + 2), 0});
  return p;
}

// A 4 x 4 area of 32-bit pixels with a pitch of 16 bytes, larger than the 3 x 2 picture both ways.
TEST_F(TBmpReader, SmallPictureLandsTopLeftAndLeavesTheRest) {
  TSurface s(4, 4, 16, GXFMT_A8R8G8B8);
  Read(s, Picture3x2().Bytes());
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) EXPECT_EQ(s.Pixel(row, col), Expected3x2(row, col)) << row << "," << col;
    EXPECT_EQ(s.Pixel(row, 3), 0xCDCDCDCDu);  // the copy ends with the picture's converted row
  }
  // The picture has two rows, so area rows 2 and 3 keep their fill.
  EXPECT_TRUE(s.RowUntouched(2));
  EXPECT_TRUE(s.RowUntouched(3));
  EXPECT_TRUE(s.GuardsIntact());
  // A successful read writes nothing to the log.
  EXPECT_FALSE(LogExists());
}

// The file's rows come bottom first, so the picture's top rows are the file's last two: {0,0,0}
// lands on area row 0, {1,1,1} on row 1.
TEST_F(TBmpReader, TallerPictureKeepsItsTopRows) {
  TBmpFile bmp;
  bmp.Width = 1;
  bmp.Height = 4;
  bmp.Rows = {{3, 3, 3}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0}};  // the top row is 0
  TSurface s(1, 2, 4, GXFMT_A8R8G8B8);
  Read(s, bmp.Bytes());
  EXPECT_EQ(s.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(s.Pixel(1, 0), 0xFF010101u);
  EXPECT_TRUE(s.GuardsIntact());
}

// Four pixels into an area two pixels wide; only the first two can land.
TEST_F(TBmpReader, WiderPictureIsCutAtTheArea) {
  TBmpFile bmp;
  bmp.Width = 4;
  bmp.Height = 1;
  bmp.Rows = {{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}};
  // A pitch of exactly the area's width, and one wider than the area's width.
  for (int32_t pitch : {8, 12}) {
    TSurface s(2, 1, pitch, GXFMT_A8R8G8B8);
    Read(s, bmp.Bytes());
    EXPECT_EQ(s.Pixel(0, 0), 0xFF010101u);
    EXPECT_EQ(s.Pixel(0, 1), 0xFF020202u);
    // Behind the area's columns, within the pitch, the copy brings zeros only.
    for (int32_t i = 8; i < pitch; ++i) EXPECT_EQ(s.Byte(0, i), 0) << pitch << ":" << i;
    EXPECT_TRUE(s.GuardsIntact()) << pitch;
  }
}

// The 9 bytes of the row are padded to 12 in the file; the R5G6B5 area takes 6 bytes of pixels and
// its pitch of 8 leaves 2 more, which come out 0.
TEST_F(TBmpReader, RowPaddingReachesTheSurfaceAsZero) {
  TBmpFile bmp;
  bmp.Width = 3;
  bmp.Height = 1;
  bmp.Rows = {{0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}};  // white, red, blue
  TSurface s(3, 1, 8, GXFMT_R5G6B5);
  Read(s, bmp.Bytes());
  // Full white is 0xFFFF, full red 0xF800 and full blue 0x001F in 565.
  EXPECT_EQ(s.Pixel(0, 0), 0xFFFFu);
  EXPECT_EQ(s.Pixel(0, 1), 0xF800u);
  EXPECT_EQ(s.Pixel(0, 2), 0x001Fu);
  EXPECT_EQ(s.Byte(0, 6), 0);
  EXPECT_EQ(s.Byte(0, 7), 0);
}

// One row of two pixels in each source depth, read into a surface format.
TEST_F(TBmpReader, SourceDepthsAndSurfaceFormats) {
  struct TCase {
    const char* Name;
    uint16_t BitCount;
    std::vector<uint8_t> Row;
    TGXFormat Format;
    uint32_t First, Second;
  };
  // Traced: the 16-bit word 0x7C00 is red 31, giving 0xFFFF0000, and 0x0001 is blue 1, shifted to
  // 8; 0x102030 into A4R4G4B4 keeps each channel's top four bits, 0xF123.
  const TCase cases[] = {
      {"8-bit palette", 8, {1, 255}, GXFMT_A8R8G8B8, 0xFF030201, 0xFF0100FF},
      {"12-bit reads one byte through the palette", 12, {1, 255}, GXFMT_A8R8G8B8, 0xFF030201, 0xFF0100FF},
      {"15-bit too", 15, {1, 255}, GXFMT_A8R8G8B8, 0xFF030201, 0xFF0100FF},
      {"16-bit full fields, bit 15 no alpha", 16, {0xFF, 0x7F, 0xFF, 0xFF}, GXFMT_A8R8G8B8, 0xFFFFFFFF, 0xFFFFFFFF},
      {"16-bit red and blue", 16, {0x00, 0x7C, 0x01, 0x00}, GXFMT_A8R8G8B8, 0xFFFF0000, 0xFF000008},
      {"16-bit green, opaque into A1R5G5B5", 16, {0xE0, 0x03, 0x00, 0x00}, GXFMT_A1R5G5B5, 0x83E0, 0x8000},
      {"24-bit", 24, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}, GXFMT_A8R8G8B8, 0xFF102030, 0xFF010203},
      {"24-bit into A4R4G4B4", 24, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}, GXFMT_A4R4G4B4, 0xF123, 0xF000},
      {"24-bit into R8G8B8", 24, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}, GXFMT_R8G8B8, 0x102030, 0x010203},
      {"32-bit keeps its fourth byte as alpha", 32, {0x30, 0x20, 0x10, 0x80, 1, 2, 3, 0}, GXFMT_A8R8G8B8,
       0x80102030, 0x00030201},
      {"32-bit into A4R4G4B4", 32, {0x30, 0x20, 0x10, 0x80, 1, 2, 3, 0}, GXFMT_A4R4G4B4, 0x8123, 0x0000},
      {"24-bit into L8", 24, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}, GXFMT_L8, 0x10, 0x01},
  };
  for (const TCase& c : cases) {
    // The fixture is set up again for every case, since each case checks the log on its own.
    SetUp();
    TBmpFile bmp;
    bmp.Width = 2;
    bmp.Height = 1;
    bmp.BitCount = c.BitCount;
    bmp.Rows = {c.Row};
    // Depths under 16, the 12- and 15-bit ones included, are read through the palette, as their
    // cases show.
    if (c.BitCount < 16) {
      bmp.Palette = RampPalette();
      bmp.ClrUsed = 2;  // the reader takes all 256 entries whatever this says
    }
    // Bytes per pixel of the surface format; the pitch is exactly the two pixels of the row.
    const int32_t bytes = int32_t(FormatBits(c.Format) / 8);
    TSurface s(2, 1, 2 * bytes, c.Format);
    Read(s, bmp.Bytes());
    EXPECT_EQ(s.Pixel(0, 0), c.First) << c.Name;
    EXPECT_EQ(s.Pixel(0, 1), c.Second) << c.Name;
    EXPECT_TRUE(s.GuardsIntact()) << c.Name;
    EXPECT_FALSE(LogExists()) << c.Name;
  }
}

TEST_F(TBmpReader, PalettedSurfaceTakesTheIndicesUnchanged) {
  TBmpFile bmp;
  bmp.Width = 3;
  bmp.Height = 1;
  bmp.BitCount = 8;
  bmp.Palette = RampPalette();
  bmp.Rows = {{7, 8, 9}};
  // Four pixels wide with a pitch of 4: one byte per index, the fourth position being the padded
  // row's fourth byte.
  TSurface s(4, 1, 4, GXFMT_P8);
  Read(s, bmp.Bytes());
  EXPECT_EQ(s.Pixel(0, 0), 7u);
  EXPECT_EQ(s.Pixel(0, 1), 8u);
  EXPECT_EQ(s.Pixel(0, 2), 9u);
  EXPECT_EQ(s.Pixel(0, 3), 0u);  // the row's padding
  EXPECT_FALSE(LogExists());
}

// Pictures the reader refuses leave the surface as it was.
TEST_F(TBmpReader, Refusals) {
  // The log for a picture of 16 bits or more read into an 8-bit paletted surface; a 4-bit one into
  // P8 gets the depth line instead.
  const std::string deeperThanPalette =
      "#00001 | 8ビットパレット付きテクスチャに対して16ビット以上のBMPをロードする事は出来ません"
      "(Error Code = UNKNOWN ERROR ... $00000001)\r\n";
  struct TCase {
    uint16_t BitCount;
    TGXFormat Format;
    const std::string& Log;
  };
  const TCase cases[] = {
      {0, GXFMT_A8R8G8B8, kBitCountLine},      {1, GXFMT_A8R8G8B8, kBitCountLine},
      {4, GXFMT_A8R8G8B8, kBitCountLine},      {7, GXFMT_A8R8G8B8, kBitCountLine},
      {33, GXFMT_A8R8G8B8, kBitCountLine},     {64, GXFMT_A8R8G8B8, kBitCountLine},
      {0xFFFF, GXFMT_A8R8G8B8, kBitCountLine}, {4, GXFMT_P8, kBitCountLine},
      {16, GXFMT_P8, deeperThanPalette},       {24, GXFMT_P8, deeperThanPalette},
      {32, GXFMT_P8, deeperThanPalette},
  };
  for (const TCase& c : cases) {
    SetUp();
    // Only the depth changes; the rows stay the 24-bit picture's bytes, which the refusal never
    // reaches.
    TBmpFile bmp = Picture3x2();
    bmp.BitCount = c.BitCount;
    TSurface s(4, 4, 16, c.Format);
    Read(s, bmp.Bytes());
    EXPECT_TRUE(s.AllUntouched()) << c.BitCount << " into " << c.Format;
    EXPECT_EQ(LogText(), c.Log) << c.BitCount << " into " << c.Format;
  }
}

using TBmpReaderDeathTest = TBmpReader;

TEST_F(TBmpReaderDeathTest, RefusalHaltsWithTheHaltSwitch) {
  TBmpFile bmp = Picture3x2();
  bmp.BitCount = 4;
  TSurface s(4, 4, 16, GXFMT_A8R8G8B8);
  // With the switch set, the refusal ends the process with code 1; EXPECT_EXIT runs the read in a
  // child, and the log entry is still read afterwards in this process.
  GXLogState().HaltOnError = true;
  EXPECT_EXIT(Read(s, bmp.Bytes()), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(LogText(), kBitCountLine);
}

TEST_F(TBmpReader, FormatWithoutBitsWritesNothing) {
  TSurface s(4, 4, 16, 0x31545844 /* DXT1 */);
  Read(s, Picture3x2().Bytes());
  EXPECT_TRUE(s.AllUntouched());
  EXPECT_FALSE(LogExists());
}

// With no rows, the stream stops at byte 54, just past the 14-byte file header and the 40-byte
// information header.
TEST_F(TBmpReader, ZeroHeightReadsAndWritesNoRow) {
  TBmpFile bmp = Picture3x2();
  bmp.Height = 0;
  TSurface s(4, 4, 16, GXFMT_A8R8G8B8);
  Read(s, bmp.Bytes());
  EXPECT_TRUE(s.AllUntouched());
  // 54 is where the 24-bit picture's rows begin, as it has no palette.
  EXPECT_EQ(FStream.GetPosition(), 54);  // at the pixel rows, none of them read
  EXPECT_FALSE(LogExists());
}

// Headers that lie. Whatever they say, nothing outside the area changes; where the
// picture cannot be read at all, the area does not change either.
TEST_F(TBmpReader, DamagedHeaders) {
  struct TCase {
    const char* Name;
    void (*Damage)(std::vector<uint8_t>&);
    std::string Log;
    bool AreaUntouched;
  };
  // Cases marked false only require the guards around the area to stay intact; what lands inside
  // the area is left open, and an empty expected log means none of them logs a line.
  const TCase cases[] = {
      {"empty file", [](std::vector<uint8_t>& b) { b.clear(); }, "#00001 | 不正なBMPファイルです\r\n", true},
      {"wrong signature", [](std::vector<uint8_t>& b) { b[1] = 'A'; }, "#00001 | 不正なBMPファイルです\r\n", true},
      {"ends inside the file header", [](std::vector<uint8_t>& b) { b.resize(1); },
       "#00001 | 不正なBMPファイルです\r\n", true},
      {"ends inside the information header", [](std::vector<uint8_t>& b) { b.resize(20); }, kBitCountLine, true},
      {"negative width", [](std::vector<uint8_t>& b) { TBmpFile::Put32(b, 18, uint32_t(-3)); }, kReadErrorLine, true},
      {"most negative width and height",
       [](std::vector<uint8_t>& b) {
         TBmpFile::Put32(b, 18, 0x80000000u);
         TBmpFile::Put32(b, 22, 0x80000000u);
       },
       kReadErrorLine, true},
      {"huge width", [](std::vector<uint8_t>& b) { TBmpFile::Put32(b, 18, 0x7FFFFFFF); }, "", false},
      {"huge height", [](std::vector<uint8_t>& b) { TBmpFile::Put32(b, 22, 0x7FFFFFFF); }, "", false},
      {"huge width and height",
       [](std::vector<uint8_t>& b) {
         TBmpFile::Put32(b, 18, 0x7FFFFFFF);
         TBmpFile::Put32(b, 22, 0x7FFFFFFF);
       },
       "", false},
      {"negative height", [](std::vector<uint8_t>& b) { TBmpFile::Put32(b, 22, uint32_t(-2)); }, "", false},
      {"most negative height", [](std::vector<uint8_t>& b) { TBmpFile::Put32(b, 22, 0x80000000u); }, "", false},
      {"pixel offset past the end", [](std::vector<uint8_t>& b) { TBmpFile::Put32(b, 10, 0xFFFFFFFF); }, "", false},
      {"ends inside the rows", [](std::vector<uint8_t>& b) { b.resize(60); }, "", false},
      {"ends inside the palette",
       [](std::vector<uint8_t>& b) {
         // An 8-bit depth makes the reader take a 256-entry palette of 1024 bytes behind the 54
         // header bytes, which a 300-byte file cannot hold.
         b[28] = 8;
         b.resize(300);
       },
       "", false},
  };
  for (const TCase& c : cases) {
    SetUp();
    // Every case damages a copy of the valid 3 x 2 file.
    std::vector<uint8_t> bytes = Picture3x2().Bytes();
    c.Damage(bytes);
    TSurface s(4, 4, 16, GXFMT_A8R8G8B8);
    Read(s, bytes);
    EXPECT_TRUE(s.GuardsIntact()) << c.Name;
    if (c.AreaUntouched) {
      EXPECT_TRUE(s.AllUntouched()) << c.Name;
    }
    EXPECT_EQ(LogText(), c.Log) << c.Name;
  }
}

// A stream whose reads raise once they would pass a given byte.
class TFailingStream : public TMemoryStream {
public:
  // FailAt is a byte offset in the stream: a read ending at it still succeeds, and one ending past
  // it throws before anything is copied.
  explicit TFailingStream(int64_t FailAt) : FFailAt(FailAt) {}
  int32_t Read(void* Buffer, int32_t Count) override {
    if (GetPosition() + Count > FFailAt) throw EReadError("Stream read error");
    return TMemoryStream::Read(Buffer, Count);
  }

private:
  int64_t FFailAt;
};

// The failing bytes lie inside the 14-byte file header, the 40-byte information header and the
// 1024-byte palette behind byte 54.
TEST_F(TBmpReader, FailingReadsStopTheReader) {
  TBmpFile paletted = Picture3x2();
  paletted.BitCount = 8;
  paletted.Palette = RampPalette();
  struct TCase {
    const char* Name;
    TBmpFile Bmp;
    int64_t FailAt;
    std::string Log;
  };
  const TCase cases[] = {
      {"file header", Picture3x2(), 10, "#00001 | ビットマップの読みこみ中に、エラーが発生しました\r\n"},
      {"information header", Picture3x2(), 30, kReadErrorLine},
      {"palette", paletted, 100, kReadErrorLine},
  };
  for (const TCase& c : cases) {
    SetUp();
    TFailingStream stream(c.FailAt);
    // Fill writes and rewinds through the plain memory stream, so only the reader's own reads can
    // fail.
    Fill(stream, c.Bmp.Bytes());
    TSurface s(4, 4, 16, GXFMT_A8R8G8B8);
    ReadBMP(s.Locked(), s.Area(), s.Format, stream);
    EXPECT_TRUE(s.AllUntouched()) << c.Name;
    EXPECT_EQ(LogText(), c.Log) << c.Name;
  }
}

TEST_F(TBmpReader, FailingRowKeepsTheRowsBeforeIt) {
  // The first file row takes bytes 54 to 65, its 9 bytes padded to 12, so reading it ends at 66,
  // within 67; the second row's read would end at 78 and throws.
  TFailingStream stream(54 + 12 + 1);  // the second row of the file fails
  Fill(stream, Picture3x2().Bytes());
  TSurface s(4, 4, 16, GXFMT_A8R8G8B8);
  ReadBMP(s.Locked(), s.Area(), s.Format, stream);
  // The file's first row is the picture's bottom row, which lands on area row 1.
  for (int col = 0; col < 3; ++col) EXPECT_EQ(s.Pixel(1, col), Expected3x2(1, col));
  // Area row 0 wants the file's second row, which the failed read never delivered.
  EXPECT_TRUE(s.RowUntouched(0));
  EXPECT_EQ(LogText(), kReadErrorLine);
}

TEST_F(TBmpReader, UnusableLockedAreaIsNeverWritten) {
  struct TCase {
    const char* Name;
    int32_t Pitch;
    bool NullBits;
    TGXRect Area;
  };
  const TCase cases[] = {
      {"no address", 16, true, {0, 0, 4, 4}},
      {"zero pitch", 0, false, {0, 0, 4, 4}},
      {"negative pitch", -16, false, {0, 0, 4, 4}},
      {"empty area", 16, false, {0, 0, 0, 0}},
      {"inverted area", 16, false, {4, 4, 0, 0}},
  };
  for (const TCase& c : cases) {
    SetUp();
    TSurface s(4, 4, 16, GXFMT_A8R8G8B8);
    // Only this copy of the locked area is damaged, so the surface keeps its own address and pitch
    // for the checks afterwards.
    TGXLockedArea locked = s.Locked();
    locked.Pitch = c.Pitch;
    if (c.NullBits) locked.Bits = nullptr;
    Fill(FStream, Picture3x2().Bytes());
    // The area rectangle passed in is the case's own, which may be empty or inverted.
    ReadBMP(locked, c.Area, s.Format, FStream);
    // An unusable area is neither written nor logged.
    EXPECT_TRUE(s.AllUntouched()) << c.Name;
    EXPECT_FALSE(LogExists()) << c.Name;
  }
}

}  // namespace
