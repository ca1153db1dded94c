// The rules of profile files that do not need the platform: the size of a string
// read, how a name is compared, and the list of key names a section yields.
// Integers follow IntegerText.h. Portable, so they can be exercised natively.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A string value comes back through a buffer of this many bytes, the terminating
// NUL included, so at most IniStringBufferSize - 1 bytes are read.
constexpr size_t IniStringBufferSize = 2048;

// Section and key names compare without regard to the case of ASCII letters;
// the second byte of a double-byte character is never folded.
bool SameIniName(const std::string& A, const std::string& B);

// The key names of a section as the profile functions deliver them: names ended
// by NUL, the list ended by an empty name (or by the end of the buffer).
std::vector<std::string> SplitIniNameList(const char* Buffer, size_t Size);
