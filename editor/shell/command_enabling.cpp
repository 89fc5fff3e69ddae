// Which commands need a document window: their rows say so.

#include "command_registry.h"
#include "main_form.h"

#include <QFrame>

void TMainForm::EnableTheMenu(bool enable) {
    commands_->enableDocumentCommands(enable);
    // The element tool bar shows only while there is a document.
    Panel3->setVisible(enable);
}
