// Test helper: another program that holds a file for a moment, again and
// again, as a virus scanner, an indexer or a backup tool does: it opens the
// file without sharing for HOLD_MS of every PERIOD_MS, for TOTAL_MS in all, and
// creates the file READY once it has held PATH the first time.
// Usage: file_holder PATH HOLD_MS PERIOD_MS TOTAL_MS READY
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: file_holder PATH HOLD_MS PERIOD_MS TOTAL_MS READY\n");
    return 2;
  }
  const DWORD hold = DWORD(std::atoi(argv[2])), period = DWORD(std::atoi(argv[3])), total = DWORD(std::atoi(argv[4]));
  const DWORD start = GetTickCount();
  int held = 0;
  while (GetTickCount() - start < total) {
    HANDLE file = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE && ++held == 1)
      CloseHandle(CreateFileA(argv[5], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    Sleep(hold);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    Sleep(period > hold ? period - hold : 0);
  }
  std::printf("held %d times\n", held);
  return held > 0 ? 0 : 1;
}
