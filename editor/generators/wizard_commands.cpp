// The homepage wizard.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::HomepageAssistent1Click() {}
