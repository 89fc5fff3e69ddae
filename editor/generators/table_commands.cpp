// The table builder's command.

#include "main_form.h"
#include "modal_questions.h"
#include "table_builder.h"

void TMainForm::Tabelle1Click() {
    questions().execDialog(Form8);
}
