/*
 * Execute goes through the current dialog host, which a test may replace.
 */
#include "forms/FontDialog.h"

#include "forms/DialogHost.h"

bool TFontDialog::Execute() { return DialogHost().ExecuteFont(*this); }
