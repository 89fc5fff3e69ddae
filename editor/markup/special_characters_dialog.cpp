/*
 * Sets up a small tool window of fixed size that belongs to the main form, stays on top and has a
 * system menu and close box.
 */
#include "special_characters_dialog.h"

#include "main_form.h"

TBtnBottomDlg2::TBtnBottomDlg2(TMainForm* mainForm) : QDialog(mainForm), mainForm_(mainForm) {
    setObjectName("BtnBottomDlg2");
    setWindowTitle("Sonderz.");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(94, 136);
    QFont bold("MS Sans Serif");
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);
}
