// The names of the installed fonts, as the screen object of the form layer
// lists them: "Default" first, then every font family once, sorted.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> ScreenFonts();
