// Colours.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::Farbe1Click() {}
void TMainForm::FarbwertalsHex1Click() {}
