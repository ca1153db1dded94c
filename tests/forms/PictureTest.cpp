// Decoded pictures: JPEG through libjpeg into 24-bit bitmaps (colours, channel
// and row order, grey pictures, damaged data), BMP files of several depths and
// damaged headers, and the choice of decoder by the file's signature.
#include "forms/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include "forms/JPEGImage.h"
#include "rtl/MemoryStream.h"
#include "rtl/SystemErrorText.h"
#include "tests/forms/BmpVariants.h"
#include "tests/forms/JpegFile.h"

namespace {

TRgb PixelAt(const TBitmap& Bitmap, int X, int Y) {
  const uint8_t* p = Bitmap.ScanLine(Y) + X * (Bitmap.GetPixelFormat() == pf32bit ? 4 : 3);
  return {p[2], p[1], p[0]};
}

void ExpectNear(const TRgb& Actual, const TRgb& Expected, const char* Where) {
  EXPECT_NEAR(Actual.R, Expected.R, 4) << Where;
  EXPECT_NEAR(Actual.G, Expected.G, 4) << Where;
  EXPECT_NEAR(Actual.B, Expected.B, 4) << Where;
}

const TRgb kQuadrants[4] = {{255, 0, 0}, {0, 0, 255}, {0, 160, 0}, {250, 250, 250}};

TEST(JPEGImage, DecodesColoursTopRowFirstInBlueGreenRedOrder) {
  const auto jpeg = EncodeJpeg(48, 32, 3, kQuadrants);
  TJPEGImage image;
  image.LoadFromJPEG(jpeg.data(), jpeg.size());
  ASSERT_EQ(image.GetWidth(), 48);
  ASSERT_EQ(image.GetHeight(), 32);
  const TBitmap& bitmap = image.GetBitmap();
  EXPECT_EQ(bitmap.GetPixelFormat(), pf32bit);
  ExpectNear(PixelAt(bitmap, 12, 8), kQuadrants[0], "top left");
  ExpectNear(PixelAt(bitmap, 36, 8), kQuadrants[1], "top right");
  ExpectNear(PixelAt(bitmap, 12, 24), kQuadrants[2], "bottom left");
  ExpectNear(PixelAt(bitmap, 36, 24), kQuadrants[3], "bottom right");
}

TEST(JPEGImage, GreyPictureBecomesEqualChannels) {
  const TRgb greys[4] = {{30, 0, 0}, {90, 0, 0}, {150, 0, 0}, {210, 0, 0}};
  const auto jpeg = EncodeJpeg(33, 17, 1, greys);  // sizes off the 8-pixel blocks
  TJPEGImage image;
  image.LoadFromJPEG(jpeg.data(), jpeg.size());
  ASSERT_EQ(image.GetWidth(), 33);
  ASSERT_EQ(image.GetHeight(), 17);
  const TRgb p = PixelAt(image.GetBitmap(), 28, 15);
  EXPECT_NEAR(p.R, 210, 6);
  EXPECT_EQ(p.R, p.G);
  EXPECT_EQ(p.G, p.B);
}

TEST(JPEGImage, DamagedDataRaisesAndKeepsThePreviousPicture) {
  const auto good = EncodeJpeg(16, 16, 3, kQuadrants);
  TJPEGImage image;
  image.LoadFromJPEG(good.data(), good.size());
  const std::vector<uint8_t> cases[] = {
      {},
      {0xFF, 0xD8},
      std::vector<uint8_t>(good.begin(), good.begin() + 20),
      {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'},
  };
  for (const auto& bytes : cases) {
    EXPECT_THROW(image.LoadFromJPEG(bytes.data(), bytes.size()), EJPEG) << bytes.size();
    EXPECT_EQ(image.GetWidth(), 16);
  }
}

// Larger than the limit: libjpeg reduces it by itself first, the rows are
// averaged the rest of the way, and the quadrants keep their colours.
TEST(JPEGImage, PictureLargerThanTheLimitIsReducedToFitWithItsProportions) {
  const auto jpeg = EncodeJpeg(2000, 1000, 3, kQuadrants);
  TGXPictureLimit limit;
  limit.MaxWidth = limit.MaxHeight = 256;
  TBitmap bitmap;
  DecodeJPEG(jpeg.data(), jpeg.size(), limit, bitmap);
  ASSERT_EQ(bitmap.GetWidth(), 256);
  ASSERT_EQ(bitmap.GetHeight(), 128);
  ExpectNear(PixelAt(bitmap, 60, 30), kQuadrants[0], "top left");
  ExpectNear(PixelAt(bitmap, 200, 30), kQuadrants[1], "top right");
  ExpectNear(PixelAt(bitmap, 60, 100), kQuadrants[2], "bottom left");
  ExpectNear(PixelAt(bitmap, 200, 100), kQuadrants[3], "bottom right");
}

// A picture cut off within its pixel data is shown as far as it came, the rest
// grey, as libjpeg leaves it: a wallpaper half copied is still a wallpaper.
TEST(JPEGImage, PictureCutOffInItsRowsDecodesAtFullSizeWithTheRestGrey) {
  const auto whole = EncodeJpeg(64, 64, 3, kQuadrants);
  size_t scan = 0;
  for (size_t i = 0; i + 1 < whole.size(); ++i)
    if (whole[i] == 0xFF && whole[i + 1] == 0xDA) scan = i;
  ASSERT_GT(scan, 0u);
  const std::vector<uint8_t> cut(whole.begin(), whole.begin() + scan + (whole.size() - scan) / 3);
  TJPEGImage image;
  image.LoadFromJPEG(cut.data(), cut.size());
  ASSERT_EQ(image.GetWidth(), 64);
  ASSERT_EQ(image.GetHeight(), 64);
  ExpectNear(PixelAt(image.GetBitmap(), 2, 2), kQuadrants[0], "first rows");
  ExpectNear(PixelAt(image.GetBitmap(), 61, 61), {128, 128, 128}, "rows never received");
}

// The box that reports a bad picture must say which file it is.
TEST(Picture, UndecodableFileRaisesWithItsPathInTheMessage) {
  const char* name = "not-a-picture.jpg";
  { std::ofstream(name, std::ios::binary) << "just some text"; }
  TJPEGImage jpeg;
  TPicture picture;
  const std::function<void()> loads[] = {[&] { jpeg.LoadFromFile(name); }, [&] { picture.LoadFromFile(name); }};
  for (const auto& load : loads) {
    try {
      load();
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message.rfind(std::string(name) + ": ", 0), 0u) << e.Message;
    }
  }
  std::remove(name);
}

// A BMP file: header (of HeaderSize bytes, the 40 that are read and zeros),
// optional palette, pixel rows bottom first (or RLE data).
std::vector<uint8_t> MakeBmp(int Width, int Height, int BitCount, const std::vector<uint8_t>& Palette,
                             const std::vector<uint8_t>& Pixels, uint32_t HeaderSize = 40, uint32_t Compression = 0) {
  const uint32_t offBits = 14 + HeaderSize + static_cast<uint32_t>(Palette.size());
  std::vector<uint8_t> b(14 + HeaderSize);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(offBits + Pixels.size()));
  put32(10, offBits);
  put32(14, HeaderSize);
  put32(18, static_cast<uint32_t>(Width));
  put32(22, static_cast<uint32_t>(Height));
  b[26] = 1;
  b[28] = static_cast<uint8_t>(BitCount);
  put32(30, Compression);
  put32(46, static_cast<uint32_t>(Palette.size() / 4));
  b.insert(b.end(), Palette.begin(), Palette.end());
  b.insert(b.end(), Pixels.begin(), Pixels.end());
  return b;
}

// 2 x 2, bottom row blue, white; top row red, green.
const std::vector<uint8_t> kBmp24 = MakeBmp(
    2, 2, 24, {}, {255, 0, 0, 255, 255, 255, 0, 0, /**/ 0, 0, 255, 0, 255, 0, 0, 0});

// The same picture through a palette of four.
const std::vector<uint8_t> kBmp8 = MakeBmp(2, 2, 8, {255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0},
                                           {0, 1, 0, 0, /**/ 2, 3, 0, 0});

TEST(Bitmap, ReadsTwentyFourAndEightBitFilesTopRowFirst) {
  for (const auto* file : {&kBmp24, &kBmp8}) {
    TBitmap bitmap;
    bitmap.LoadFromBMP(file->data(), file->size());
    ASSERT_EQ(bitmap.GetWidth(), 2);
    ASSERT_EQ(bitmap.GetHeight(), 2);
    ExpectNear(PixelAt(bitmap, 0, 0), {255, 0, 0}, "top left");
    ExpectNear(PixelAt(bitmap, 1, 0), {0, 255, 0}, "top right");
    ExpectNear(PixelAt(bitmap, 0, 1), {0, 0, 255}, "bottom left");
    ExpectNear(PixelAt(bitmap, 1, 1), {255, 255, 255}, "bottom right");
  }
}

TEST(Bitmap, DamagedHeadersAreRefusedBeforeAnyPixelIsRead) {
  auto with = [](size_t At, std::vector<uint8_t> Bytes, const std::vector<uint8_t>& Base = kBmp24) {
    std::vector<uint8_t> b = Base;
    for (size_t i = 0; i < Bytes.size(); ++i) b[At + i] = Bytes[i];
    return b;
  };
  const std::vector<uint8_t> cases[] = {
      std::vector<uint8_t>(kBmp24.begin(), kBmp24.begin() + 60),  // pixels cut short
      with(0, {'X', 'M'}),                                          // bad signature
      with(18, {0, 0, 1, 0}),                                       // width 65536 with 16 bytes of data
      with(22, {0, 0, 0, 0x80}),                                    // absurd negative height
      with(10, {0xFF, 0xFF, 0, 0}),                                 // pixels past the end
      with(28, {7, 0}),                                             // no such depth
      with(14, {0xFF, 0, 0, 0}),                                    // header longer than the file
      with(10, {54, 0, 0, 0}, kBmp8),                               // no room for a palette before the pixels
  };
  for (const auto& bytes : cases) {
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromBMP(bytes.data(), bytes.size()), EInvalidGraphic) << (&bytes - cases);
  }
}

// A colour of its own for each palette entry, none of them black.
TRgb PaletteColour(int Index) { return TRgb{Index, 255 - Index, Index * 37 % 256}; }

// The first Count entries of the palette PaletteColour gives, as a BMP stores them.
std::vector<uint8_t> PaletteBytes(int Count) {
  std::vector<uint8_t> palette;
  for (int i = 0; i < Count; ++i) {
    const TRgb c = PaletteColour(i);
    palette.insert(palette.end(), {uint8_t(c.B), uint8_t(c.G), uint8_t(c.R), 0});
  }
  return palette;
}

// The palette is read from where the header ends, however long the header: a
// 16 x 16 picture showing each of the 256 entries once, in its own colour.
TEST(Bitmap, EveryPaletteEntryIsReadBehindAHeaderOfAnyLength) {
  const std::vector<uint8_t> palette = PaletteBytes(256);
  std::vector<uint8_t> pixels;
  for (int y = 15; y >= 0; --y)
    for (int x = 0; x < 16; ++x) pixels.push_back(uint8_t(y * 16 + x));
  for (uint32_t header : {40u, 124u, 200u, 600u, 1164u}) {
    SCOPED_TRACE(std::to_string(header) + "-byte header");
    const std::vector<uint8_t> file = MakeBmp(16, 16, 8, palette, pixels, header);
    TBitmap bitmap;
    bitmap.LoadFromBMP(file.data(), file.size());
    ASSERT_EQ(bitmap.GetWidth(), 16);
    int wrong = 0;
    for (int i = 0; i < 256; ++i) {
      const TRgb p = PixelAt(bitmap, i % 16, i / 16), want = PaletteColour(i);
      if (p.R != want.R || p.G != want.G || p.B != want.B) {
        if (++wrong <= 3) ADD_FAILURE() << "index " << i;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Most pictures of 1 to 8 bits name no palette size, which means the whole of
// the depth; one naming a single colour still has its colour read. Each pixel of
// a 2 x 1 picture shows the colour of its index, the depth's last one included.
TEST(Bitmap, PalettesNamedAsNoneOrAsOneColourDecodeToTheirColours) {
  struct Case {
    const char* Name;
    int Bits, Entries;
    bool NamedAsNone;
    std::vector<uint8_t> Row;  // padded to four bytes
    int Indices[2];
  };
  const Case cases[] = {
      {"1-bit, named as none", 1, 2, true, {0x80, 0, 0, 0}, {1, 0}},
      {"4-bit, named as none", 4, 16, true, {0xF1, 0, 0, 0}, {15, 1}},
      {"8-bit, named as none", 8, 256, true, {0xFF, 0x01, 0, 0}, {255, 1}},
      {"1-bit, one colour named", 1, 1, false, {0x00, 0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<uint8_t> file = MakeBmp(2, 1, c.Bits, PaletteBytes(c.Entries), c.Row);
    if (c.NamedAsNone) std::fill_n(file.begin() + 46, 4, 0);  // the header's count of palette entries
    TBitmap bitmap;
    try {
      bitmap.LoadFromBMP(file.data(), file.size());
    } catch (const EInvalidGraphic& e) {
      ADD_FAILURE() << e.Message;
      continue;
    }
    ASSERT_EQ(bitmap.GetWidth(), 2);
    for (int x = 0; x < 2; ++x) {
      const TRgb p = PixelAt(bitmap, x, 0), want = PaletteColour(c.Indices[x]);
      EXPECT_TRUE(p.R == want.R && p.G == want.G && p.B == want.B)
          << "pixel " << x << ": " << p.R << "," << p.G << "," << p.B << " for index " << c.Indices[x];
    }
  }
}

// An RLE picture is decoded whole: one of a few times the screen's size decodes,
// up to 8 Mi pixels, and one claiming more is refused before its pixels are
// made, whatever its file.
TEST(Bitmap, RLEPicturesDecodeUpToAFewTimesTheScreenAndLargerOnesAreRefused) {
  struct Case {
    int Width, Height, Bits;
    bool Decodes;
  };
  const Case cases[] = {
      {640, 480, 8, true},     {3840, 2160, 8, true},   {3840, 2160, 4, true},   {4096, 2048, 8, true},
      {4096, 2049, 8, false},  {4096, 4096, 8, false},  {8000, 8000, 8, false},  {8000, 8000, 4, false},
  };
  // Index 1 in the picture's top half, 2 in its bottom half.
  const std::vector<uint8_t> palette = {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", RLE" + std::to_string(c.Bits));
    // The refused ones hold a single row: a small file claims as much as a large one.
    std::vector<uint8_t> runs;
    for (int y = c.Decodes ? c.Height - 1 : 0; y >= 0; --y) {
      const uint8_t index = y < c.Height / 2 ? 1 : 2;
      for (int x = 0; x < c.Width; x += 254) {
        const int n = std::min(254, c.Width - x);
        runs.insert(runs.end(), {uint8_t(n), uint8_t(c.Bits == 4 ? index << 4 | index : index)});
      }
      runs.insert(runs.end(), {0, uint8_t(y == 0 ? 1 : 0)});
    }
    const std::vector<uint8_t> file = MakeBmp(c.Width, c.Height, c.Bits, palette, runs, 40, c.Bits == 8 ? 1 : 2);
    TBitmap bitmap;
    if (!c.Decodes) {
      EXPECT_THROW(bitmap.LoadFromBMP(file.data(), file.size()), EInvalidGraphic);
      continue;
    }
    bitmap.LoadFromBMP(file.data(), file.size());
    ASSERT_GT(bitmap.GetHeight(), 20);
    ExpectNear(PixelAt(bitmap, 5, 5), {255, 0, 0}, "top");
    ExpectNear(PixelAt(bitmap, bitmap.GetWidth() - 5, bitmap.GetHeight() - 5), {0, 0, 255}, "bottom");
  }
}

TEST(Picture, ChoosesTheDecoderByTheFilesSignatureNotItsName) {
  const auto jpeg = EncodeJpeg(24, 16, 3, kQuadrants);
  struct Case {
    const char* Name;
    const std::vector<uint8_t>* Bytes;
    bool IsJpeg;
  };
  const Case cases[] = {{"wall.Jpg", &jpeg, true}, {"wall.JPEG", &jpeg, true}, {"mislabelled.jpg", &kBmp24, false}};
  for (const Case& c : cases) {
    { std::ofstream(c.Name, std::ios::binary).write(reinterpret_cast<const char*>(c.Bytes->data()), c.Bytes->size()); }
    TPicture picture;
    picture.LoadFromFile(c.Name);
    EXPECT_EQ(picture.GetBitmap().GetWidth(), c.IsJpeg ? 24 : 2) << c.Name;
    ExpectNear(PixelAt(picture.GetBitmap(), 0, 0), {255, 0, 0}, c.Name);
    std::remove(c.Name);
  }
  TMemoryStream junk;
  junk.WriteBuffer("GIF89a", 6);
  junk.SetPosition(0);
  TPicture picture;
  // The errors speak the interface's language.
  try {
    picture.LoadFromStream(junk);
    ADD_FAILURE() << "a GIF was taken";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message, "画像の形式が分かりません。");
  }
  try {
    picture.LoadFromFile("no-such-picture.jpg");
    ADD_FAILURE() << "a missing file was read";
  } catch (const EFOpenError& e) {
    // The system's own reason follows, in the user's language.
    const std::string reason = SystemErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(e.Message, "ファイル \"no-such-picture.jpg\" を開けません。" + reason);
  }
}

// Every common kind of BMP, read through the system's bitmap functions: the same
// picture, opaque, whatever the depth, header, compression or row order.
TEST(Picture, EveryCommonKindOfBMPDecodesToItsColoursOpaque) {
  for (const TBmpVariant& v : BmpVariants()) {
    SCOPED_TRACE(v.Name);
    TMemoryStream stream;
    stream.WriteBuffer(v.Bytes.data(), static_cast<int32_t>(v.Bytes.size()));
    stream.SetPosition(0);
    TBitmap bitmap;
    try {
      DecodePicture(stream, TGXPictureLimit(), bitmap);
    } catch (const EInvalidGraphic& e) {
      ADD_FAILURE() << e.Message;
      continue;
    }
    ASSERT_EQ(bitmap.GetWidth(), BmpVariantWidth);
    ASSERT_EQ(bitmap.GetHeight(), BmpVariantHeight);
    ASSERT_EQ(bitmap.GetPixelFormat(), pf32bit);
    for (int y = 0; y < BmpVariantHeight; ++y)
      for (int x = 0; x < BmpVariantWidth; ++x) {
        const uint8_t* p = bitmap.ScanLine(y) + 4 * x;
        const uint32_t want = BmpVariantColour(v, x, y);
        EXPECT_NEAR(p[2], int(want >> 16 & 0xFF), v.Tolerance) << x << "," << y;
        EXPECT_NEAR(p[1], int(want >> 8 & 0xFF), v.Tolerance) << x << "," << y;
        EXPECT_NEAR(p[0], int(want & 0xFF), v.Tolerance) << x << "," << y;
        EXPECT_EQ(p[3], 0xFF) << x << "," << y;
      }
  }
}

TEST(JPEGImage, ShippedWallpaperDecodesAtFullSize) {
  const std::string path = std::string(PX_DATA_FOLDER) + "/PelloranthScrData/kabe_0.jpg";
  if (!std::ifstream(path)) GTEST_SKIP() << "no generated wallpaper at " << path;
  TJPEGImage image;
  image.LoadFromFile(path);
  EXPECT_EQ(image.GetWidth(), 640);
  EXPECT_EQ(image.GetHeight(), 480);
}
}  // namespace
