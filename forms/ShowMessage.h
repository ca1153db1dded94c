// The plain message box with an OK button, captioned with the application title.
#pragma once
#include <string>

void ShowMessage(const std::string& Text);
