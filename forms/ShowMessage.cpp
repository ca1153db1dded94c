/*
 * Forwards to the application's message box, captioned with its title.
 */
#include "forms/ShowMessage.h"

#include "forms/Application.h"

void ShowMessage(const std::string& Text) { Application->MessageBox(Text, Application->GetTitle(), MB_OK); }
