// Code page 932 lead bytes: a byte that begins a double-byte character. Scans
// over narrow text step over the second byte, which may be any of 0x40 to 0xFC
// and so may look like '\' or an ASCII letter.
#pragma once

inline bool IsLeadByte932(unsigned char B) { return (B >= 0x81 && B <= 0x9F) || (B >= 0xE0 && B <= 0xFC); }
