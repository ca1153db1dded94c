// JPEG files for the tests, encoded here with libjpeg: a picture of four flat
// quadrants at full quality and without chroma subsampling, so that each
// quadrant decodes to nearly its colour.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

struct TRgb {
  int R, G, B;
};

// Quadrants: top left, top right, bottom left, bottom right.
inline std::vector<uint8_t> EncodeJpeg(int Width, int Height, int Components, const TRgb Quadrants[4]) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = Width;
  info.image_height = Height;
  info.input_components = Components;
  info.in_color_space = Components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(Width * Components);
  while (info.next_scanline < info.image_height) {
    const int y = info.next_scanline;
    for (int x = 0; x < Width; ++x) {
      const TRgb& q = Quadrants[(y >= Height / 2) * 2 + (x >= Width / 2)];
      if (Components == 3) {
        row[x * 3] = q.R;
        row[x * 3 + 1] = q.G;
        row[x * 3 + 2] = q.B;
      } else {
        row[x] = q.R;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

