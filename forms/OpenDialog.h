// The file-open dialog: a title, a filter of "description|patterns" pairs and
// the chosen path (or paths, when several may be chosen at once).
#pragma once
#include <string>
#include <vector>

#include "forms/Component.h"

class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

  std::string Title;
  std::string Filter;
  bool AllowMultiSelect = false;
  bool HideReadOnly = false;
  bool EnableSizing = false;
  std::string FileName;
  std::vector<std::string> Files;

  // True when the user chose; FileName is then the first choice.
  bool Execute();
};
