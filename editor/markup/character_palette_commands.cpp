// The special-character palette.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::Sonderzeichen1Click() {}
