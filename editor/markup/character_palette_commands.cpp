// The special-character palette's command.

#include "character_palette_dialog.h"
#include "main_form.h"

void TMainForm::Sonderzeichen1Click() {
    // Shown without blocking anything, or only brought to the front.
    BtnBottomDlg2->show();
    BtnBottomDlg2->raise();
}
