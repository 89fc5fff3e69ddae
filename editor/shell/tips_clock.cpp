// The tip of the day.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::Tipszeigen1Click() {}
