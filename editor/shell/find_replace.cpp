// Find and replace in the current document.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::Find1Click() {}
void TMainForm::FindNext1Click() {}
void TMainForm::Replace1Click() {}
