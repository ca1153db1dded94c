/*
 * Runs the open dialog by handing this component to DialogHost's ExecuteOpen.
 */
#include "forms/OpenDialog.h"

#include "forms/DialogHost.h"

bool TOpenDialog::Execute() { return DialogHost().ExecuteOpen(*this); }
