// The user's added idioms: the file format, its record rule and its reader.
// The file is code page 932 text; lines 1 to 15 are a header, then records of
// three lines each (idiom, meaning, reading). Shared by the saver and by the
// settings dialog, which counts the same records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "saver/JukugoEntry.h"

// The added-idioms file in the data folder.
extern const char* const AddedWordsFileName;

// Only this many bytes of the file are read: the text ends at the last line
// break before the bound (a line the bound cuts is dropped, and so is its
// record). Far above any file written by hand, it keeps a huge or binary file
// from exhausting the memory of the 32-bit saver.
constexpr size_t AddedWordsMaxBytes = size_t(4) << 20;

// A record counts when its idiom has exactly four code units and neither its
// meaning nor its reading is empty, one blank or one ideographic blank.
bool IsValidAddedRecord(const std::u16string& Jukugo, const std::u16string& Imi, const std::u16string& Yomi);

// The lines of the file's text: a line ends at CR LF, a lone CR or a lone LF;
// the text ends at its first NUL; a break at the very end begins no line.
std::vector<std::string> SplitAddedLines(const std::string& Text);

// The first MaxBytes of a file, less a last line that the bound cuts. Raises
// the stream's error when it cannot be opened or read.
std::string ReadAddedText(const std::string& FileName, size_t MaxBytes = AddedWordsMaxBytes);

// The valid records of the file's text, in file order.
std::vector<TJukugoEntry> ParseAddedWords(const std::string& Text);

// The valid records of a file; none when the file does not exist. A file that
// exists but cannot be opened or read raises the stream's error.
std::vector<TJukugoEntry> ReadAddedWords(const std::string& FileName);
