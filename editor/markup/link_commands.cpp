// Links and anchors.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::Link1Click() {}
void TMainForm::Anker1Click() {}
