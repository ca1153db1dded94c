// Whether a picture's name says it is a JPEG: ".jpg" or ".jpeg", all in lower or
// all in upper case. A mixed-case ending such as ".Jpg" does not count: such a
// file is read as a BMP.
#pragma once
#include <string>

// FileName is code page 932; '.' is never the second byte of a character, so
// the ending can be compared byte for byte.
bool IsJpegFileName(const std::string& FileName);
