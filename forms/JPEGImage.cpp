#include "forms/JPEGImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace {
// libjpeg may hold no more than this for one picture (a progressive file keeps
// all its coefficients); a picture that needs more is refused, not swapped out.
constexpr long kJpegMemoryCeiling = 256L << 20;

// Decoding stops at the first error; libjpeg leaves through error_exit, which
// jumps back into JpegStep. Only plain data lives in the frames it jumps over.
struct TJpegErrors {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

void JpegErrorExit(j_common_ptr Info) { std::longjmp(reinterpret_cast<TJpegErrors*>(Info->err)->Jump, 1); }

void JpegIgnoreMessage(j_common_ptr) {}

// One decompression, destroyed on every path.
struct TJpegDecoder {
  jpeg_decompress_struct Info;
  TJpegErrors Errors;
  TJpegDecoder() {
    std::memset(&Info, 0, sizeof Info);
    Info.err = jpeg_std_error(&Errors.Base);
    Errors.Base.error_exit = JpegErrorExit;
    Errors.Base.output_message = JpegIgnoreMessage;
  }
  ~TJpegDecoder() { jpeg_destroy_decompress(&Info); }
  TJpegDecoder(const TJpegDecoder&) = delete;
  TJpegDecoder& operator=(const TJpegDecoder&) = delete;
};

// Runs Step, whose libjpeg calls may fail; raises EJPEG when one did. The
// library's own texts are English: the user is given its error number.
template <class F>
void JpegStep(TJpegDecoder& Decoder, F Step) {
  bool failed = false;
  if (setjmp(Decoder.Errors.Jump))
    failed = true;
  else
    Step();
  if (failed)
    throw EJPEG("JPEG 画像を読み込めません。(エラー番号 " + std::to_string(Decoder.Errors.Base.msg_code) + ")");
}
}  // namespace

void DecodeJPEG(const uint8_t* Data, size_t Size, const TGXPictureLimit& Limit, TBitmap& Out) {
  if (Size == 0) throw EJPEG("JPEG 画像のデータが空です。");
  TJpegDecoder decoder;
  jpeg_decompress_struct& info = decoder.Info;
  JpegStep(decoder, [&] {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, Data, static_cast<unsigned long>(Size));
    jpeg_read_header(&info, TRUE);
  });
  // libjpeg reduces by itself as far as it can without going below the size wanted.
  const TGXPictureSize wanted = GXReducedSize(info.image_width, info.image_height, Limit);
  info.out_color_space = JCS_RGB;
  info.dct_method = JDCT_FLOAT;
  info.scale_num = 1;
  info.scale_denom = GXJpegScaleDenom(info.image_width, info.image_height, wanted);
  info.mem->max_memory_to_use = kJpegMemoryCeiling;
  JpegStep(decoder, [&] { jpeg_start_decompress(&info); });
  if (info.output_components != 3) throw EJPEG("この色形式の JPEG 画像は読み込めません。");
  const uint32_t width = info.output_width, height = info.output_height;
  const TGXPictureSize size{std::min(wanted.Width, width), std::min(wanted.Height, height)};
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  try {
    picture.SetSize(static_cast<int>(size.Width), static_cast<int>(size.Height));
  } catch (const EInvalidGraphic&) {
    throw EJPEG("JPEG 画像が大きすぎます。");
  }
  TGXPictureReducer reducer(width, height, size, [&](uint32_t Row) { return picture.ScanLine(static_cast<int>(Row)); });
  std::vector<uint8_t> rgb(size_t(width) * 3), bgrx(size_t(width) * 4);
  JpegStep(decoder, [&] {
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = rgb.data();
      jpeg_read_scanlines(&info, &row, 1);
      for (uint32_t x = 0; x < width; ++x) {
        bgrx[4 * x] = rgb[3 * x + 2];
        bgrx[4 * x + 1] = rgb[3 * x + 1];
        bgrx[4 * x + 2] = rgb[3 * x];
      }
      reducer.AddRow(bgrx.data());
    }
    jpeg_finish_decompress(&info);
  });
  Out = std::move(picture);
}

void TJPEGImage::LoadFromStream(TStream& Stream) {
  const std::vector<uint8_t> bytes = ReadRest(Stream);
  LoadFromJPEG(bytes.data(), bytes.size());
}

void TJPEGImage::LoadFromJPEG(const uint8_t* Data, size_t Size) { DecodeJPEG(Data, Size, TGXPictureLimit(), FBitmap); }
