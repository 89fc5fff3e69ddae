// The table builder.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::Tabelle1Click() {}
