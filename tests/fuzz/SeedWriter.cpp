// Writes the fuzz targets' seed corpora from our own pictures and archives:
//   fuzz_seeds <folder> [<generated data>]
// makes <folder>/<target>/ for each target, one small file per seed. With the
// data generator's output folder it also takes the small files it made there.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "BmpFuzzInput.h"
#include "TextFuzzInput.h"
#include "graphics/GXPixelFormat.h"
#include "saver/AnsiText.h"
#include "saver/BuiltinJukugo.h"
#include "tests/graphics/BmpFile.h"
#include "tools/ArchiveWriter.h"
#include "tools/DataNames.h"

namespace {

using TBytes = std::vector<uint8_t>;

std::string gRoot;

void WriteSeed(const std::string& Target, const std::string& Name, const TBytes& Bytes) {
  const std::string folder = gRoot + "/" + Target;
  mkdir(folder.c_str(), 0777);
  const std::string path = folder + "/" + Name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(Bytes.data(), 1, Bytes.size(), f) != Bytes.size() || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

void Put32(TBytes& B, size_t At, uint32_t V) {
  for (int i = 0; i < 4; ++i) B[At + i] = uint8_t(V >> (8 * i));
}

TBytes Le32(uint32_t V) {
  TBytes b(4);
  Put32(b, 0, V);
  return b;
}

TBytes Join(TBytes A, const TBytes& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// A picture of Width x Height pixels in a smooth pattern, so that its rows hold
// repeated pairs as real pictures do.
TBmpFile Picture(int32_t Width, int32_t Height, uint16_t BitCount) {
  TBmpFile bmp;
  bmp.Width = Width;
  bmp.Height = Height;
  bmp.BitCount = BitCount;
  const int bytes = BitCount / 8;
  if (bytes == 1) {
    for (int i = 0; i < 256; ++i) bmp.Palette.insert(bmp.Palette.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0});
  }
  for (int32_t y = 0; y < Height; ++y) {
    std::vector<uint8_t> row;
    for (int32_t x = 0; x < Width; ++x)
      for (int b = 0; b < bytes; ++b) row.push_back(uint8_t((x / 4) * 16 + (y / 2) * 8 + b * 3));
    bmp.Rows.push_back(row);
  }
  return bmp;
}

// What the generator made, or nothing when the file is not there.
TBytes Generated(const std::string& Folder, const std::string& Name) {
  TBytes bytes;
  if (Folder.empty()) return bytes;
  if (std::FILE* f = std::fopen((Folder + "/" + Name).c_str(), "rb")) {
    uint8_t buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

TBytePairOptions Blocks(size_t Size) {
  TBytePairOptions o;
  o.BlockSize = Size;
  return o;
}

TBytes Text(const std::string& S) { return TBytes(S.begin(), S.end()); }

// An added-idioms file: the 15 header lines, then the records' three lines each
// (idiom, meaning, reading) in code page 932.
TBytes AddedWordsFile(const std::vector<TJukugoEntry>& Records, const std::string& Break) {
  std::string text;
  for (int i = 0; i < 15; ++i) text += UnicodeToAnsi(u"追加問題の見出し") + Break;
  for (const TJukugoEntry& e : Records)
    text += UnicodeToAnsi(e.Jukugo) + Break + UnicodeToAnsi(e.Imi) + Break + UnicodeToAnsi(e.Yomi) + Break;
  return Text(text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <folder> [<generated data>]\n");
    return 2;
  }
  gRoot = argv[1];
  const std::string generated = argc == 3 ? argv[2] : "";
  mkdir(gRoot.c_str(), 0777);

  std::vector<TBytes> pictures = {Picture(3, 2, 24).Bytes(), Picture(16, 8, 8).Bytes(), Picture(9, 5, 16).Bytes(),
                                  Picture(8, 8, 32).Bytes(), Picture(1, 1, 24).Bytes(), Picture(33, 3, 12).Bytes()};
  // The saver's own small pictures (the large ones would only slow the fuzzer).
  for (const char* name : {DataNames::Leaf, DataNames::SheetLeft}) {
    TBytes picture = Generated(generated, std::string(DataNames::PictureFolder) + "/" + name);
    if (!picture.empty()) pictures.push_back(picture);
  }
  const TBytes texts[] = {Text("Pelloranth Pelloranth Pelloranth leaf road leaf road"), Text(""),
                          TBytes(300, 0x41)};

  // The saver's four entries in both kinds of archive, an archive without
  // entries, and blocks of several sizes.
  const std::vector<TArchiveItem> entries = {{DataNames::Road, pictures[0]}, {DataNames::Leaf, pictures[1]},
                                             {DataNames::SheetRight, pictures[2]}, {DataNames::SheetLeft, pictures[3]}};
  WriteSeed("archive_entry", "plain", BuildArchive(entries, false));
  WriteSeed("archive_entry", "encoded", BuildArchive(entries, true));
  WriteSeed("archive_entry", "encoded-small-blocks", BuildArchive({{DataNames::Leaf, pictures[3]}}, true, Blocks(40)));
  WriteSeed("archive_entry", "empty-entry", BuildArchive({{"x", {}}}, true));
  WriteSeed("archive_entry", "no-entries", BuildArchive({}, false));

  int n = 0;
  for (const TBytes& data : pictures) {
    for (size_t block : {size_t(64), size_t(4096)}) {
      const std::string name = std::to_string(n++);
      WriteSeed("byte_pairs", name, Join(Le32(uint32_t(data.size())), EncodeBytePairs(data, Blocks(block))));
    }
    WriteSeed("byte_pair_round_trip", std::to_string(n++), Join({3, 199, 2}, data));
  }
  for (const TBytes& data : texts) {
    WriteSeed("byte_pairs", std::to_string(n++), Join(Le32(uint32_t(data.size())), EncodeBytePairs(data)));
    WriteSeed("byte_pair_round_trip", std::to_string(n++), Join({255, 255, 4}, data));
  }

  // Each picture into a few surfaces: tight, wide and short pitches, areas larger
  // and smaller than the picture, a paletted one.
  const TBmpFuzzSurface surfaces[] = {
      {2, 4, 4, 32, 0}, {4, 8, 2, 40, 0}, {13, 16, 16, 32, 0}, {1, 2, 2, 20, 0}, {7, 64, 64, 32, 3}};
  for (const TBytes& data : pictures) {
    for (const TBmpFuzzSurface& s : surfaces) {
      TBytes seed;
      s.AppendTo(seed);
      WriteSeed("bmp_reader", std::to_string(n++), Join(seed, data));
    }
  }

  const std::vector<TJukugoEntry> some(BuiltinJukugo, BuiltinJukugo + 6);
  WriteSeed("added_words", "crlf", AddedWordsFile(some, "\r\n"));
  WriteSeed("added_words", "lf", AddedWordsFile(some, "\n"));
  const TBytes shipped = Generated(generated, std::string(DataNames::DataFolder) + "/" + DataNames::AddedWords);
  if (!shipped.empty()) WriteSeed("added_words", "shipped", shipped);
  WriteSeed("added_words", "refused-records",
            AddedWordsFile({{u"三文字", u"よみ", u"意味"}, {u"花鳥風月", u"\u3000", u"意味"}, BuiltinJukugo[7]}, "\r\n"));

  const std::string values[] = {"0", "1", "-1", "+12", "2147483647", "-2147483648", "$FFFFFFFF", "0x7fffffff",
                                "0X1F", "$", "Count", UnicodeToAnsi(u"ＭＳ Ｐ明朝"), UnicodeToAnsi(u"ア") + "b",
                                std::string("Count\0Add\0Path1\0\0", 17)};
  for (const std::string& v : values) WriteSeed("profile_values", std::to_string(n++), Text(v));
  WriteSeed("profile_text", "settings",
            Text("[Settei]\r\nSpeed=9\r\nWaitTime=2\r\n[Picture]\r\nAdd=1\r\nCount=2\r\n3=C:\\a.bmp\r\n4=\r\n"
                 "[BGM]\r\nSingle=1\r\nName=\"C:\\m\\a.mid\"\r\n[Font]\r\nName=" +
                 UnicodeToAnsi(u"ＭＳ Ｐ明朝") + "\r\n"));

  // The saver's kinds of line, in a texture that fits, one that cuts the text on
  // every side, and one in another format than the writer's.
  TTextFuzzSetup fits, cut, converted;
  cut.X = -5, cut.Y = -7, cut.SurfaceWidth = 19, cut.SurfaceHeight = 8, cut.Flags = 0x31;
  cut.Shapes[1] = {12, 14, -2, 12, 13};
  converted.TargetFormat = 7, converted.WriterFormat = 4, converted.Flags = 0x10;
  const std::string lines[] = {"Pelloranth", UnicodeToAnsi(u"花鳥風月"), UnicodeToAnsi(u"自然の美しい景色、かちょうふうげつ"),
                               UnicodeToAnsi(u"ソ表") + "\x81"};
  for (const TTextFuzzSetup* setup : {&fits, &cut, &converted}) {
    for (const std::string& line : lines) {
      TBytes seed;
      setup->AppendTo(seed);
      WriteSeed("text_drawing", std::to_string(n++), Join(seed, Text(line)));
    }
  }

  // Tune paths: short, exactly 32 and 33 units, a long one with trail bytes of
  // the path delimiter's value, and one ending in a lone lead byte.
  const std::string names[] = {"", "C:\\a.mid", std::string(32, 'm'), std::string(33, 'm'),
                               UnicodeToAnsi(u"C:\\音楽\\ソ表の曲\\ずっと長い名前のフォルダ\\夜の歌.mid"),
                               UnicodeToAnsi(u"D:\\ﾊﾝｶｸ\\") + "\x81"};
  for (const std::string& name : names) WriteSeed("shorten_name", std::to_string(n++), Text(name));
  return 0;
}
