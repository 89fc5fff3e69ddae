// The homepage wizard's command.

#include "homepage_wizard.h"
#include "main_form.h"
#include "modal_questions.h"

void TMainForm::HomepageAssistent1Click() {
    questions().execDialog(Form7);
}
