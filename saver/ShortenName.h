// A long path shortened for a one-line label: its head, "..." and its tail, so
// that the drive and the tune's own name both stay readable.
#pragma once
#include <string>

// Text is code page 932; lengths count UTF-16 code units.
std::u16string ShortenName(const std::string& Text);
