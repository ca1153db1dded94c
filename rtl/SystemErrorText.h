// The system's own text for an error code, in the user's language, without
// the line break the system ends it with. Windows only.
#pragma once
#include <string>

std::string SystemErrorText(unsigned long Code);
