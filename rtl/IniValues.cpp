/*
 * Compares profile names with ASCII case folding while stepping over double-byte characters, and
 * splits the NUL-separated name lists the profile functions fill in.
 */
#include "rtl/IniValues.h"

#include "rtl/LeadByte.h"

namespace {
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
}  // namespace

bool SameIniName(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    // Both bytes of a double-byte character must match exactly, so a second byte in the letter
    // range is never folded.
    if (IsLeadByte932(static_cast<unsigned char>(A[i])) && i + 1 < A.size()) {
      if (A[i] != B[i] || A[i + 1] != B[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(A[i]) != FoldAscii(B[i])) return false;
  }
  return true;
}

std::vector<std::string> SplitIniNameList(const char* Buffer, size_t Size) {
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t i = 0; i < Size; ++i) {
    if (Buffer[i] != 0) continue;
    // Two NULs in a row end the list. Text at the end of the buffer with no NUL after it is never
    // added.
    if (i == start) break;
    names.emplace_back(Buffer + start, i - start);
    start = i + 1;
  }
  return names;
}
