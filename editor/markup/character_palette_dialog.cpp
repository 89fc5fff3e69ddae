#include "character_palette_dialog.h"

#include "form_controls.h"
#include "main_form.h"

TBtnBottomDlg2::TBtnBottomDlg2(TMainForm* mainForm) : QDialog(mainForm), mainForm_(mainForm) {
    setObjectName("BtnBottomDlg2");
    setWindowTitle("Sonderz.");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(94, 136);
    setFont(formFont(8, true));
}
