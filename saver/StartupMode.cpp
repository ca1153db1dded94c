/*
 * Maps the command-line switches to a startup mode and parses the preview's parent window number.
 */
#include "saver/StartupMode.h"

#include "rtl/IntegerText.h"

TStartupMode DecideStartupMode(const std::string& Param1) {
  if (Param1 == "/s" || Param1 == "/S") return smSaver;
  if (Param1 == "/p" || Param1 == "/P") return smPreview;
  if (Param1.empty()) return smSettings;
  // On a one-character parameter this yields just that character, so "/" alone gives smNone while
  // "/c:123" gives smSettingsShown.
  const std::string head = Param1.substr(0, 2);
  if (head == "/c" || head == "/C") return smSettingsShown;
  return smNone;
}

int32_t PreviewParentWindow(const std::string& Param2) { return StrToInt(Param2); }
