// Images.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::Bild1Click() {}
