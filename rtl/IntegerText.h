// Integers written as text: the one conversion rule shared by the command line
// and the profile files. Decimal with an optional sign, or hexadecimal after "$"
// or after "0x"/"0X". Portable; no platform calls.
#pragma once
#include <cstdint>
#include <string>

#include "rtl/Exception.h"

// A text that is not an integer was given where one was required.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// True and Value set when S is an integer of 32 bits. Decimal text must fit the
// signed range; hexadecimal text may use all 32 bits ("$FFFFFFFF" is -1), as the
// run time this system grew up on reads it.
bool TryStrToInt(const std::string& S, int32_t& Value);
int32_t StrToIntDef(const std::string& S, int32_t Default);
// Raises EConvertError with the text named in its message.
int32_t StrToInt(const std::string& S);
