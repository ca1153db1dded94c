#include "archive/OrvArc.h"

#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "rtl/FileStream.h"
#include "rtl/LeadByte.h"
#include "rtl/LittleEndian.h"

namespace {

const char kBadSignature[] = "Orvalune Archiveの扱えるデータではありません";
const char kNotFound[] = "アーカイブ内には指定されたID '%s' を持つデータが見つかりません";

// A damaged archive is refused before anything is read or allocated past its end.
const char kTruncatedHeader[] = "Damaged archive: the file ends inside the header";
const char kTruncatedDirectory[] = "Damaged archive: the directory runs past the end of the file";
const char kUnterminatedName[] = "Damaged archive: an entry name has no terminating NUL";
const char kTruncatedEntry[] = "Damaged archive: an entry's data runs past the end of the file";
const char kTooLarge[] = "Damaged archive: an entry is 2 GB or larger";
const char kTruncatedBlock[] = "Damaged archive: an encoded block ends early";
const char kBadPairTable[] = "Damaged archive: a pair table does not end at code 256";
const char kCyclicPairTable[] = "Damaged archive: a pair table refers to itself in a cycle";
const char kShortExpansion[] = "Damaged archive: an entry expands to fewer bytes than its size";

// Memory streams hold at most this many bytes.
constexpr uint64_t kMaxStreamSize = uint64_t(std::numeric_limits<int32_t>::max());

TORXHeader DecodeHeader(const uint8_t* p) {
  TORXHeader h;
  h.Compressed = GetLE32(p);
  std::memcpy(h.Signature, p + 4, 4);
  h.EntryCount = int32_t(GetLE32(p + 8));
  std::memcpy(h.Reserved, p + 12, sizeof h.Reserved);
  return h;
}

TORXEntry DecodeEntry(const uint8_t* p) {
  TORXEntry e;
  e.Offset = GetLE32(p);
  e.StoredSize = GetLE32(p + 4);
  e.Size = GetLE32(p + 8);
  std::memcpy(e.Name, p + 12, sizeof e.Name);
  return e;
}

// ASCII A to Z become a to z; the second byte of a double-byte character may lie
// in that range too and is left as it is.
std::string LowerCase932(const std::string& s) {
  std::string r = s;
  for (size_t i = 0; i < r.size(); ++i) {
    uint8_t b = uint8_t(r[i]);
    if (IsLeadByte932(b)) {
      ++i;
    } else if (b >= 'A' && b <= 'Z') {
      r[i] = char(b - 'A' + 'a');
    }
  }
  return r;
}

std::string NotFoundMessage(const std::string& ID) {
  std::string m = kNotFound;
  m.replace(m.find("%s"), 2, ID);
  return m;
}

// A cursor over encoded bytes that refuses to step past their end.
class TByteReader {
public:
  TByteReader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  bool AtEnd() const { return FPos >= FSize; }
  size_t Left() const { return FSize - FPos; }
  uint8_t Byte() {
    if (AtEnd()) throw EORXError(kTruncatedBlock);
    return FData[FPos++];
  }
  uint32_t Word32() {
    if (Left() < 4) throw EORXError(kTruncatedBlock);
    uint32_t v = GetLE32(FData + FPos);
    FPos += 4;
    return v;
  }

private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// Left[c] = c marks code c as a literal; otherwise c stands for the pair
// (Left[c], Right[c]).
struct TPairTable {
  std::array<uint8_t, 256> Left;
  std::array<uint8_t, 256> Right;
};

// Reads one block's pair table and packed size, and checks that the block holds
// that many code bytes. Returns the packed size.
uint32_t ReadBlockHead(TByteReader& In, TPairTable& Table) {
  for (int c = 0; c < 256; ++c) Table.Left[c] = uint8_t(c);
  int c = 0;
  while (c < 256) {
    int count = In.Byte();
    if (count > 127) {
      c += count - 127;
      count = 0;
    }
    if (c > 256) throw EORXError(kBadPairTable);
    if (c == 256) break;
    for (int k = 0; k <= count; ++k) {
      if (c == 256) throw EORXError(kBadPairTable);
      Table.Left[c] = In.Byte();
      if (Table.Left[c] != c) Table.Right[c] = In.Byte();
      ++c;
    }
  }
  uint32_t packed = In.Word32();
  if (packed > In.Left()) throw EORXError(kTruncatedBlock);
  return packed;
}

// The number of bytes each code expands to, capped just above the largest
// stream. Refuses a table whose pairs lead back to themselves: such a table
// would expand forever, and it is the only way past the 256-byte stack.
class TExpandedLengths {
public:
  explicit TExpandedLengths(const TPairTable& Table) : FTable(Table) {}
  uint64_t Of(uint8_t Code) {
    if (FTable.Left[Code] == Code) return 1;
    if (FState[Code] == kDone) return FLength[Code];
    if (FState[Code] == kVisiting) throw EORXError(kCyclicPairTable);
    FState[Code] = kVisiting;
    uint64_t n = Of(FTable.Left[Code]) + Of(FTable.Right[Code]);
    FLength[Code] = n > kMaxStreamSize ? kMaxStreamSize + 1 : n;
    FState[Code] = kDone;
    return FLength[Code];
  }

private:
  enum : uint8_t { kUnseen, kVisiting, kDone };
  const TPairTable& FTable;
  std::array<uint8_t, 256> FState{};
  std::array<uint64_t, 256> FLength{};
};

// First pass: checks every block and sums what they expand to.
uint64_t MeasureBlocks(const uint8_t* Data, size_t Size) {
  TByteReader in(Data, Size);
  TPairTable table;
  uint64_t total = 0;
  while (!in.AtEnd()) {
    uint32_t packed = ReadBlockHead(in, table);
    TExpandedLengths lengths(table);
    for (; packed > 0; --packed) {
      total += lengths.Of(in.Byte());
      if (total > kMaxStreamSize) throw EORXError(kTooLarge);
    }
  }
  return total;
}

// Second pass over blocks already checked by MeasureBlocks.
void ExpandBlocks(const uint8_t* Data, size_t Size, uint8_t* Out) {
  TByteReader in(Data, Size);
  TPairTable table;
  while (!in.AtEnd()) {
    uint32_t packed = ReadBlockHead(in, table);
    // An acyclic table nests at most 255 pairs deep, which never needs more
    // than 256 stacked codes.
    uint8_t stack[256];
    int top = 0;
    for (;;) {
      uint8_t code;
      if (top > 0) {
        code = stack[--top];
      } else if (packed == 0) {
        break;
      } else {
        --packed;
        code = in.Byte();
      }
      if (table.Left[code] == code) {
        *Out++ = code;
      } else {
        stack[top++] = table.Right[code];
        stack[top++] = table.Left[code];
      }
    }
  }
}

}  // namespace

bool IsORXSignature(const TORXHeader& Header) { return std::memcmp(Header.Signature, "ORX0", 4) == 0; }

std::unique_ptr<TMemoryStream> ExpandBytePairs(TMemoryStream& Source, uint32_t Size) {
  int64_t start = Source.GetPosition();
  int64_t end = Source.GetSize();
  const uint8_t* data = Source.Memory() + (start < end ? start : end);
  size_t length = start < end ? size_t(end - start) : 0;

  // Measured first, so that nothing is allocated for sizes the data cannot fill.
  uint64_t total = MeasureBlocks(data, length);
  if (total < Size) throw EORXError(kShortExpansion);

  auto result = std::make_unique<TMemoryStream>();
  result->SetSize(int64_t(total));
  ExpandBlocks(data, length, result->Memory());
  Source.SetPosition(end);
  result->SetPosition(0);
  return result;
}

std::unique_ptr<TMemoryStream> ReadArchiveEntry(TStream& Archive, const std::string& ID) {
  int64_t archiveSize = Archive.GetSize();

  uint8_t headerBytes[kORXHeaderSize] = {0};
  int32_t got = Archive.Read(headerBytes, kORXHeaderSize);
  TORXHeader header = DecodeHeader(headerBytes);
  if (!IsORXSignature(header)) throw EORXError(kBadSignature);
  if (got != kORXHeaderSize) throw EORXError(kTruncatedHeader);

  int64_t count = header.EntryCount > 0 ? header.EntryCount : 0;
  int64_t directorySize = count * kORXEntrySize;
  if (kORXHeaderSize + directorySize > archiveSize) throw EORXError(kTruncatedDirectory);
  if (uint64_t(directorySize) > kMaxStreamSize) throw EORXError(kTooLarge);
  std::vector<uint8_t> directory(static_cast<size_t>(directorySize));
  if (directorySize > 0 && Archive.Read(directory.data(), int32_t(directorySize)) != directorySize)
    throw EORXError(kTruncatedDirectory);
  Archive.SetPosition(0);

  const std::string wanted = LowerCase932(ID);
  bool found = false;
  TORXEntry entry{};
  for (int64_t i = 0; i < count && !found; ++i) {
    TORXEntry e = DecodeEntry(directory.data() + i * kORXEntrySize);
    const void* nul = std::memchr(e.Name, 0, sizeof e.Name);
    if (!nul) throw EORXError(kUnterminatedName);
    std::string name(e.Name, static_cast<const char*>(nul) - e.Name);
    if (LowerCase932(name) == wanted) {
      entry = e;
      found = true;
    }
  }
  // Offset 0 is the header, never an entry's data.
  if (!found || entry.Offset == 0) throw EORXError(NotFoundMessage(ID));

  const bool encoded = header.Compressed == 1;
  uint64_t stored = encoded ? entry.StoredSize : entry.Size;
  if (stored > kMaxStreamSize || entry.Size > kMaxStreamSize) throw EORXError(kTooLarge);
  if (uint64_t(entry.Offset) + stored > uint64_t(archiveSize)) throw EORXError(kTruncatedEntry);

  Archive.SetPosition(entry.Offset);
  auto data = std::make_unique<TMemoryStream>();
  data->SetSize(int64_t(stored));
  if (stored > 0 && Archive.Read(data->Memory(), int32_t(stored)) != int32_t(stored))
    throw EORXError(kTruncatedEntry);
  if (!encoded) return data;
  return ExpandBytePairs(*data, entry.Size);
}

std::unique_ptr<TMemoryStream> ReadArchiveFile(const std::string& FileName, const std::string& ID) {
  TFileStream archive(FileName, fmOpenRead);
  return ReadArchiveEntry(archive, ID);
}
