/*
 * Hands out the dialog host a test installed, else one system host made on first use.
 */
#include "forms/DialogHost.h"

#include "forms/SystemDialogHost.h"

namespace {
TDialogHost* Installed = nullptr;
}  // namespace

TDialogHost& DialogHost() {
  static TSystemDialogHost system;
  return Installed ? *Installed : system;
}

void SetDialogHost(TDialogHost* Host) { Installed = Host; }
