// Which of its three modes the program starts in, from the switch on its command
// line: the saver full screen, the preview inside a window of the display
// settings, or the settings dialog (shown by the loop, or shown at once).
#pragma once
#include <cstdint>
#include <string>

enum TStartupMode {
  smNone,           // no form: the program ends at once
  smSaver,          // "/s" or "/S"
  smPreview,        // "/p" or "/P", the parent window's handle in parameter 2
  smSettings,       // no parameter: the dialog, made visible by the message loop
  smSettingsShown,  // "/c" or "/C" and anything after: the dialog, shown at once
};

// Parameter 1 only; the tests are made in this order and exclude one another.
TStartupMode DecideStartupMode(const std::string& Param1);

// The preview's parent window from parameter 2; raises EConvertError when the
// text is no integer.
int32_t PreviewParentWindow(const std::string& Param2);
