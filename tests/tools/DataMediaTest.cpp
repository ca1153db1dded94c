// The generated wallpapers, preview picture, banner and chime.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

#include "tests/tools/DataFiles.h"

namespace {
// Header facts as libjpeg reports them, plus the mean and standard deviation of luma over every
// pixel, on a 0 to 255 scale.
struct TJpegInfo {
  int Width = 0, Height = 0, Components = 0;
  bool Progressive = true;
  int JFIFMajor = 0, JFIFMinor = 0, DensityUnit = 0, XDensity = 0;
  double MeanLuma = 0, LumaSpread = 0;
};

// libjpeg's default error_exit ends the program, so it is replaced with one that throws. A damaged
// file then fails the test instead of stopping the run.
[[noreturn]] void Fail(j_common_ptr) { throw std::runtime_error("libjpeg could not decode"); }

// Decodes the whole picture from memory and returns its header fields and luma statistics. The
// decompress object is destroyed on both the normal and the exception path.
TJpegInfo DecodeJPEG(const std::vector<uint8_t>& Bytes) {
  jpeg_decompress_struct Info;
  jpeg_error_mgr Err;
  // The error manager has to be in place before jpeg_create_decompress, which can already report
  // errors through it.
  Info.err = jpeg_std_error(&Err);
  Err.error_exit = Fail;
  jpeg_create_decompress(&Info);
  TJpegInfo R;
  try {
    jpeg_mem_src(&Info, Bytes.data(), (unsigned long)Bytes.size());
    jpeg_read_header(&Info, TRUE);
    // As the saver decodes its pictures: full scale, floating-point inverse DCT.
    Info.dct_method = JDCT_FLOAT;
    // Asking for RGB makes output_components 3, even for a grey source. Row's size of Width * 3
    // depends on that.
    Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&Info);
    R.Width = int(Info.output_width);
    R.Height = int(Info.output_height);
    R.Components = Info.output_components;
    R.Progressive = Info.progressive_mode;
    R.JFIFMajor = Info.JFIF_major_version;
    R.JFIFMinor = Info.JFIF_minor_version;
    R.DensityUnit = Info.density_unit;
    R.XDensity = Info.X_density;
    std::vector<uint8_t> Row(size_t(R.Width) * 3);
    double Sum = 0, Sum2 = 0;
    while (Info.output_scanline < Info.output_height) {
      JSAMPROW P = Row.data();
      jpeg_read_scanlines(&Info, &P, 1);
      for (int X = 0; X < R.Width; ++X) {
        // The weights add up to 1, so white gives 255 and black gives 0.
        double L = 0.3 * Row[size_t(X) * 3] + 0.59 * Row[size_t(X) * 3 + 1] + 0.11 * Row[size_t(X) * 3 + 2];
        Sum += L;
        Sum2 += L * L;
      }
    }
    jpeg_finish_decompress(&Info);
    double N = double(R.Width) * R.Height;
    R.MeanLuma = Sum / N;
    // Variance is computed as mean of squares minus square of mean. The max with 0 keeps rounding
    // from taking the square root of a tiny negative number. A flat fill of 128 gives a spread of
    // 0.
    R.LumaSpread = std::sqrt(std::max(0.0, Sum2 / N - R.MeanLuma * R.MeanLuma));
  } catch (...) {
    // Releases libjpeg's memory before the exception goes on to gtest.
    jpeg_destroy_decompress(&Info);
    throw;
  }
  jpeg_destroy_decompress(&Info);
  return R;
}
}  // namespace

// The parameter is a path relative to the data directory.
class JpegPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(JpegPicture, IsABaselineJfifPictureOfTheScreen) {
  std::vector<uint8_t> Bytes = ReadBytes(DataPath(GetParam()));
  ASSERT_FALSE(Bytes.empty());
  TJpegInfo J = DecodeJPEG(Bytes);
  EXPECT_EQ(J.Width, 640);
  EXPECT_EQ(J.Height, 480);
  EXPECT_EQ(J.Components, 3);
  EXPECT_FALSE(J.Progressive);
  EXPECT_EQ(J.JFIFMajor, 1);
  EXPECT_EQ(J.JFIFMinor, 0);
  // In JFIF, density unit 1 means dots per inch, so together with the next line this checks for 96
  // dpi.
  EXPECT_EQ(J.DensityUnit, 1);
  EXPECT_EQ(J.XDensity, 96);
  // A picture, not a flat fill.
  EXPECT_GT(J.LumaSpread, 15.0);
}

// Test names use the index, because gtest allows only letters, digits and underscores in names and
// the paths contain slashes and dots.
INSTANTIATE_TEST_SUITE_P(Generated, JpegPicture,
                         ::testing::Values("PelloranthScrData/kabe_0.jpg", "PelloranthScrData/kabe_1.jpg",
                                           "PelloranthScrData/kabe_2.jpg", "forms/preview.jpg"),
                         [](const auto& Info) { return std::to_string(Info.index); });

// kabe_0 is compared by its raw bytes. kabe_1 and kabe_2 are also compared by exact mean luma, so
// two encodings of the same picture would not pass.
TEST(GeneratedMedia, WallpapersDiffer) {
  std::vector<uint8_t> A = ReadBytes(DataPath("PelloranthScrData/kabe_0.jpg"));
  EXPECT_NE(A, ReadBytes(DataPath("PelloranthScrData/kabe_1.jpg")));
  EXPECT_NE(A, ReadBytes(DataPath("PelloranthScrData/kabe_2.jpg")));
  EXPECT_NE(DecodeJPEG(ReadBytes(DataPath("PelloranthScrData/kabe_1.jpg"))).MeanLuma,
            DecodeJPEG(ReadBytes(DataPath("PelloranthScrData/kabe_2.jpg"))).MeanLuma);
}

TEST(GeneratedMedia, BannerIsA465By74TrueColourBitmap) {
  std::vector<uint8_t> B = ReadBytes(DataPath("forms/banner.bmp"));
  // 54 bytes is the 14-byte file header plus the 40-byte info header. Width, height and bit count
  // sit at offsets 18, 22 and 28.
  ASSERT_GE(B.size(), size_t(54));
  EXPECT_EQ(B[0], 'B');
  EXPECT_EQ(B[1], 'M');
  EXPECT_EQ(Get32(B, 18), 465u);
  EXPECT_EQ(Get32(B, 22), 74u);
  EXPECT_EQ(Get16(B, 28), 24);
  // No palette and no trailing bytes. Each row of 465 * 3 = 1395 bytes pads to 1396, and 54 + 1396
  // * 74 = 103358.
  EXPECT_EQ(B.size(), size_t(54) + ((465 * 3 + 3) & ~3) * 74);
}

TEST(GeneratedMedia, ChimeIsShortAudiblePcm) {
  std::vector<uint8_t> W = ReadBytes(DataPath("PelloranthScrData/seikai.wav"));
  // The checks below assume the canonical layout: a 16-byte fmt chunk right after "WAVEfmt ", and
  // the data chunk header at 36.
  ASSERT_GE(W.size(), size_t(44));
  EXPECT_EQ(std::string(W.begin(), W.begin() + 4), "RIFF");
  EXPECT_EQ(Get32(W, 4), W.size() - 8);
  EXPECT_EQ(std::string(W.begin() + 8, W.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Get16(W, 20), 1);  // PCM
  const uint32_t Channels = Get16(W, 22), Rate = Get32(W, 24), Bits = Get16(W, 34);
  EXPECT_EQ(Get32(W, 28), Rate * Channels * Bits / 8);
  EXPECT_EQ(std::string(W.begin() + 36, W.begin() + 40), "data");
  const uint32_t DataBytes = Get32(W, 40);
  ASSERT_EQ(DataBytes, W.size() - 44);
  ASSERT_EQ(Bits, 16u);
  // For example, 44100 Hz mono with 88200 data bytes gives 1.0 second.
  const double Seconds = double(DataBytes) / (Rate * Channels * 2);
  EXPECT_GT(Seconds, 0.3);
  EXPECT_LT(Seconds, 3.0);
  int Peak = 0;
  // Samples are read as signed 16-bit values from byte 44 to the end of the file.
  for (size_t I = 44; I + 1 < W.size(); I += 2) Peak = std::max(Peak, std::abs(int(int16_t(Get16(W, I)))));
  EXPECT_GT(Peak, 8000);   // clearly audible
  EXPECT_LT(Peak, 32767);  // never clipped
  // Ends in silence, so stopping the sound does not click.
  EXPECT_LT(std::abs(int(int16_t(Get16(W, W.size() - 2)))), 100);
}
