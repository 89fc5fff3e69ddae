// Preview in the browser and printing.
// Not built yet: the commands do nothing.

#include "main_form.h"

void TMainForm::Dokumentvorschau1Click() {}
void TMainForm::FilePrint() {}
void TMainForm::FilePrintSetup() {}
