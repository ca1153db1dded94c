/*
 * Compresses a packed 8-bit RGB picture into an in-memory JPEG with libjpeg. libjpeg's fatal
 * errors are turned into exceptions, so the compressor and its buffer are released on both the
 * normal and the throwing path.
 */
#include "tools/JpegWriter.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace {
// libjpeg's default error exit ends the process; turn it into an exception.
[[noreturn]] void ThrowJpegError(j_common_ptr Info) {
  char Text[JMSG_LENGTH_MAX];
  (*Info->err->format_message)(Info, Text);
  throw std::runtime_error(Text);
}
}  // namespace

std::vector<uint8_t> EncodeJPEG(const TBitmap& Picture, int Quality) {
  jpeg_compress_struct Info;
  jpeg_error_mgr Err;
  Info.err = jpeg_std_error(&Err);
  // A fatal libjpeg error now throws out of the library call into the catch below.
  Err.error_exit = ThrowJpegError;
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  std::vector<uint8_t> Out;
  try {
    jpeg_mem_dest(&Info, &Buffer, &Size);
    Info.image_width = JDIMENSION(Picture.Width);
    Info.image_height = JDIMENSION(Picture.Height);
    Info.input_components = 3;
    // The colour space must be set before jpeg_set_defaults, which chooses its settings from it.
    Info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, Quality, TRUE);  // TRUE: baseline quantisation tables
    // These are set after the defaults because jpeg_set_defaults would overwrite them.
    Info.write_JFIF_header = TRUE;
    Info.JFIF_major_version = 1;
    Info.JFIF_minor_version = 0;
    Info.density_unit = 1;  // dots per inch
    Info.X_density = 96;
    Info.Y_density = 96;
    jpeg_start_compress(&Info, TRUE);
    while (Info.next_scanline < Info.image_height) {
      // Rows lie Width*3 bytes apart. libjpeg takes a non-const row pointer even though it only
      // reads from it.
      JSAMPROW Row = const_cast<JSAMPROW>(&Picture.RGB[size_t(Info.next_scanline) * Picture.Width * 3]);
      jpeg_write_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_compress(&Info);
    // The output is copied out before the buffer that libjpeg allocated is freed.
    Out.assign(Buffer, Buffer + Size);
  } catch (...) {
    jpeg_destroy_compress(&Info);
    std::free(Buffer);
    throw;
  }
  jpeg_destroy_compress(&Info);
  std::free(Buffer);
  return Out;
}
