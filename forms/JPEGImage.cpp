#include "forms/JPEGImage.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {
// Decoding stops at the first error; libjpeg leaves through error_exit, which
// jumps back here. Only plain data lives between setjmp and the jump.
struct TJpegErrors {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr Info) {
  auto* errors = reinterpret_cast<TJpegErrors*>(Info->err);
  Info->err->format_message(Info, errors->Message);
  std::longjmp(errors->Jump, 1);
}

void JpegIgnoreMessage(j_common_ptr) {}

// False with Message filled when the data cannot be decoded.
bool DecodeJpeg(const uint8_t* Data, size_t Size, TBitmap& Out, TJpegErrors& Errors) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&Errors.Base);
  Errors.Base.error_exit = JpegErrorExit;
  Errors.Base.output_message = JpegIgnoreMessage;
  Errors.Message[0] = 0;
  if (setjmp(Errors.Jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  info.dct_method = JDCT_FLOAT;
  info.scale_num = 1;
  info.scale_denom = 1;
  jpeg_start_decompress(&info);
  bool sized = true;
  try {
    Out.SetPixelFormat(pf24bit);
    Out.SetSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  } catch (const EInvalidGraphic&) {
    sized = false;
  }
  if (!sized || info.output_components != 3) {
    std::snprintf(Errors.Message, sizeof Errors.Message, "JPEG picture too large");
    jpeg_destroy_decompress(&info);
    return false;
  }
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * 3, 1);
  uint8_t* target = Out.ScanLine(0);
  const int stride = Out.RowStride();
  while (info.output_scanline < info.output_height) {
    uint8_t* line = target + static_cast<size_t>(info.output_scanline) * stride;
    jpeg_read_scanlines(&info, row, 1);
    for (JDIMENSION x = 0; x < info.output_width; ++x) {  // RGB to the bitmap's BGR
      line[x * 3] = row[0][x * 3 + 2];
      line[x * 3 + 1] = row[0][x * 3 + 1];
      line[x * 3 + 2] = row[0][x * 3];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
}  // namespace

void TJPEGImage::LoadFromStream(TStream& Stream) {
  const std::vector<uint8_t> bytes = ReadRest(Stream);
  LoadFromJPEG(bytes.data(), bytes.size());
}

void TJPEGImage::LoadFromJPEG(const uint8_t* Data, size_t Size) {
  if (Size == 0) throw EJPEG("JPEG data is empty");
  TBitmap decoded;
  TJpegErrors errors;
  if (!DecodeJpeg(Data, Size, decoded, errors)) throw EJPEG(errors.Message);
  FBitmap = decoded;
}
