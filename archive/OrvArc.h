// The ORX archive reader: finds a named entry in an archive of pictures and hands
// its bytes over as a new memory stream, expanding byte-pair-encoded entries.
// Portable: it needs only the run time's file and memory streams. It keeps no
// state between calls and writes no archives.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

// Raised for an archive the reader cannot use: a wrong signature, a missing ID,
// or a damaged header, directory or entry.
class EORXError : public Exception {
public:
  using Exception::Exception;
};

// The 256-byte header at file offset 0 (little-endian in the file).
struct TORXHeader {
  uint32_t Compressed;  // exactly 1: every entry is byte-pair encoded
  char Signature[4];    // "ORX0"
  int32_t EntryCount;
  uint8_t Reserved[244];
};

// One 268-byte directory entry; the directory follows the header.
struct TORXEntry {
  uint32_t Offset;      // absolute offset of the entry's data
  uint32_t StoredSize;  // bytes in the file when the archive is encoded
  uint32_t Size;        // bytes before encoding
  char Name[256];       // code page 932, NUL-terminated
};

constexpr int kORXHeaderSize = 256;
constexpr int kORXEntrySize = 268;

// Opens FileName read-only, reads the entry named ID and closes the file again.
std::unique_ptr<TMemoryStream> ReadArchiveFile(const std::string& FileName, const std::string& ID);

// Reads the entry named ID (letter case ignored) from Archive, whose position 0
// is the start of the archive. The result is at position 0; Archive is left
// behind the entry's bytes.
std::unique_ptr<TMemoryStream> ReadArchiveEntry(TStream& Archive, const std::string& ID);

bool IsORXSignature(const TORXHeader& Header);

// Expands all of Source's blocks (Source at position 0) into a new stream that
// is Size bytes from the start, at position 0 on return.
std::unique_ptr<TMemoryStream> ExpandBytePairs(TMemoryStream& Source, uint32_t Size);
