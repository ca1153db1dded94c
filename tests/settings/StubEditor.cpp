// A stand-in for the user's text editor: given exactly one argument, the file,
// it appends one valid added-idiom record to it, as a user saving an edit. It
// takes a moment, as a person does, so the dialog meets its messages meanwhile.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Sleep(300);
  FILE* file = std::fopen(argv[1], "ab");
  if (!file) return 3;
  std::fputs("一期一会\r\n一生に一度の出会い\r\nいちごいちえ\r\n", file);
  std::fclose(file);
  return 0;
}
