#include "tools/BytePairEncoder.h"

#include <array>

namespace {
struct TBlockTable {
  std::array<uint8_t, 256> Left, Right;
  TBlockTable() {
    for (int C = 0; C < 256; ++C) { Left[size_t(C)] = uint8_t(C); Right[size_t(C)] = 0; }
  }
  bool IsLiteral(int C) const { return Left[size_t(C)] == C; }
};

// Replaces the most frequent pair by a free code until no pair pays or no code is free.
void CompressBlock(std::vector<uint8_t>& Buf, TBlockTable& T, const TBytePairOptions& O) {
  std::array<bool, 256> Used{};
  for (uint8_t B : Buf) Used[B] = true;
  // Every pass clears the counts it made, so the table is zero between uses and
  // its 256 KB are cleared once per thread rather than once per block.
  thread_local std::vector<uint32_t> Counts(65536, 0);
  for (;;) {
    uint32_t Best = 0, BestCount = 0;
    for (size_t I = 0; I + 1 < Buf.size(); ++I) {
      uint32_t P = uint32_t(Buf[I]) << 8 | Buf[I + 1];
      if (++Counts[P] > BestCount) { BestCount = Counts[P]; Best = P; }
    }
    for (size_t I = 0; I + 1 < Buf.size(); ++I) Counts[uint32_t(Buf[I]) << 8 | Buf[I + 1]] = 0;
    if (BestCount < uint32_t(O.MinCount)) return;
    int Code = -1;
    for (int C = 0; C < 256 && Code < 0; ++C)
      if (!Used[size_t(C)]) Code = C;
    if (Code < 0) return;

    uint8_t A = uint8_t(Best >> 8), B = uint8_t(Best);
    size_t W = 0;
    for (size_t R = 0; R < Buf.size();) {
      if (R + 1 < Buf.size() && Buf[R] == A && Buf[R + 1] == B) { Buf[W++] = uint8_t(Code); R += 2; }
      else Buf[W++] = Buf[R++];
    }
    Buf.resize(W);
    T.Left[size_t(Code)] = A;
    T.Right[size_t(Code)] = B;
    Used[size_t(Code)] = true;
  }
}

void PutEntry(std::vector<uint8_t>& Out, const TBlockTable& T, int C) {
  Out.push_back(T.Left[size_t(C)]);
  if (!T.IsLiteral(C)) Out.push_back(T.Right[size_t(C)]);
}

// The table as runs: a count above 127 skips count - 127 literal codes and is
// followed by one entry; a count up to 127 is followed by count + 1 entries.
void WriteTable(std::vector<uint8_t>& Out, const TBlockTable& T) {
  int C = 0;
  while (C < 256) {
    if (T.IsLiteral(C)) {
      int N = 0;
      while (C + N < 256 && N < 128 && T.IsLiteral(C + N)) ++N;
      Out.push_back(uint8_t(N + 127));
      C += N;
      if (C == 256) break;
      PutEntry(Out, T, C++);
    } else {
      int N = 0;
      while (C + N < 256 && N < 128 && !T.IsLiteral(C + N)) ++N;
      Out.push_back(uint8_t(N - 1));
      for (int I = 0; I < N; ++I) PutEntry(Out, T, C++);
    }
  }
}
}  // namespace

std::vector<uint8_t> EncodeBytePairs(const std::vector<uint8_t>& Data, const TBytePairOptions& O) {
  std::vector<uint8_t> Out;
  size_t Pos = 0;
  while (Pos < Data.size()) {
    std::array<bool, 256> Seen{};
    int Distinct = 0;
    std::vector<uint8_t> Buf;
    while (Pos < Data.size() && Buf.size() < O.BlockSize) {
      uint8_t B = Data[Pos];
      if (!Seen[B]) {
        if (Distinct == O.MaxDistinct) break;
        Seen[B] = true;
        ++Distinct;
      }
      Buf.push_back(B);
      ++Pos;
    }
    TBlockTable T;
    CompressBlock(Buf, T, O);
    WriteTable(Out, T);
    uint32_t N = uint32_t(Buf.size());
    for (int S = 0; S < 32; S += 8) Out.push_back(uint8_t(N >> S));
    Out.insert(Out.end(), Buf.begin(), Buf.end());
  }
  return Out;
}
