#include "saver/AddedWords.h"

#include <algorithm>

#include "rtl/ErrorTexts.h"
#include "rtl/Exception.h"
#include "rtl/FileExists.h"
#include "rtl/FileStream.h"
#include "saver/AnsiText.h"

const char* const AddedWordsFileName = "追加問題.txt";

namespace {
constexpr size_t HeaderLines = 15;

bool IsBlankText(const std::u16string& S) { return S.empty() || S == u" " || S == u"\u3000"; }
}  // namespace

bool IsValidAddedRecord(const std::u16string& Jukugo, const std::u16string& Imi, const std::u16string& Yomi) {
  return Jukugo.size() == 4 && !IsBlankText(Imi) && !IsBlankText(Yomi);
}

std::vector<std::string> SplitAddedLines(const std::string& Text) {
  std::vector<std::string> lines;
  // CR, LF and NUL are never the second byte of a double-byte character, so a
  // plain byte scan finds the line ends.
  const size_t end = std::min(Text.find('\0'), Text.size());
  size_t pos = 0;
  while (pos < end) {
    size_t stop = pos;
    while (stop < end && Text[stop] != '\r' && Text[stop] != '\n') ++stop;
    lines.emplace_back(Text, pos, stop - pos);
    pos = stop;
    if (pos < end && Text[pos] == '\r') ++pos;
    if (pos < end && Text[pos] == '\n') ++pos;
  }
  return lines;
}

std::vector<TJukugoEntry> ParseAddedWords(const std::string& Text) {
  std::vector<TJukugoEntry> records;
  const std::vector<std::string> lines = SplitAddedLines(Text);
  // Whole records only: one or two lines left at the end are ignored.
  for (size_t first = HeaderLines; first + 3 <= lines.size(); first += 3) {
    TJukugoEntry e{AnsiToUnicode(lines[first]), AnsiToUnicode(lines[first + 2]), AnsiToUnicode(lines[first + 1])};
    if (IsValidAddedRecord(e.Jukugo, e.Imi, e.Yomi)) records.push_back(std::move(e));
  }
  return records;
}

std::string ReadAddedText(const std::string& FileName, size_t MaxBytes) {
  TFileStream file(FileName, fmOpenRead);
  const uint64_t fileSize = uint64_t(file.GetSize());
  const uint64_t size = std::min<uint64_t>(fileSize, MaxBytes);
  // More than the program's memory can hold is refused, never read in part.
  if (size >= std::string().max_size()) throw EReadError(StreamReadErrorText);
  std::string text(size_t(size), '\0');
  constexpr size_t Chunk = size_t(1) << 30;
  for (size_t done = 0; done < text.size(); done += Chunk)
    file.ReadBuffer(&text[done], int32_t(std::min(Chunk, text.size() - done)));
  if (fileSize > size) {
    // The bound cut the file: the byte after it tells whether it fell at a
    // line's end. If not, the cut line goes (it may end inside a double-byte
    // character), and with it its record, rather than a record with a cut text.
    char next = 0;
    file.ReadBuffer(&next, 1);
    const bool lineEnds = next == '\r' || next == '\n' || next == '\0';
    if (!lineEnds && text.find('\0') == std::string::npos) text.erase(text.find_last_of("\r\n") + 1);
  }
  return text;
}

std::vector<TJukugoEntry> ReadAddedWords(const std::string& FileName) {
  if (!FileExists(FileName)) return {};
  return ParseAddedWords(ReadAddedText(FileName));
}
