// Fuzz target: ReadArchiveEntry over a whole archive file held in memory. The
// input is the file. It looks up the name of the archive's own first directory
// entry, so that inputs reach that entry's data and its expansion, and one of the
// saver's real names. A lookup either raises the reader's error or the
// out-of-memory error, or returns the entry as the directory describes it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "MemoryCeiling.h"
#include "archive/OrvArc.h"

namespace {

uint32_t LE32(const uint8_t* P) { return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24; }

void Require(bool Condition) {
  if (!Condition) std::abort();
}

std::unique_ptr<TMemoryStream> Lookup(TMemoryStream& Archive, const std::string& ID) {
  try {
    return ReadArchiveEntry(Archive, ID);
  } catch (const EORXError&) {
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryCeiling ceiling;
  TMemoryStream archive;
  archive.WriteBuffer(Data, int32_t(Size));

  archive.SetPosition(0);
  auto leaf = Lookup(archive, "Leaf.bmp");
  if (leaf) Require(leaf->GetPosition() == 0);

  // The first entry's own name always finds that entry first.
  const size_t first = kORXHeaderSize;
  if (Size < first + kORXEntrySize) return 0;
  const char* name = reinterpret_cast<const char*>(Data + first + 12);
  const void* nul = std::memchr(name, 0, 256);
  if (!nul) return 0;
  archive.SetPosition(0);
  auto entry = Lookup(archive, std::string(name, static_cast<const char*>(nul)));
  if (!entry) return 0;

  const uint32_t offset = LE32(Data + first), stored = LE32(Data + first + 4), size = LE32(Data + first + 8);
  Require(entry->GetPosition() == 0);
  if (LE32(Data) == 1) {
    // Blocks that expand to more than the entry's size make the result larger.
    Require(entry->GetSize() >= int64_t(size));
    Require(archive.GetPosition() == int64_t(offset) + stored);
  } else {
    Require(uint64_t(offset) + size <= Size);
    Require(entry->GetSize() == int64_t(size));
    Require(archive.GetPosition() == int64_t(offset) + size);
    Require(size == 0 || std::memcmp(entry->Memory(), Data + offset, size) == 0);
  }
  return 0;
}
