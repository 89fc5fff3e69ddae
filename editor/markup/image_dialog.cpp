#include "image_dialog.h"

#include "main_form.h"

TBtnBottomDlg1::TBtnBottomDlg1(TMainForm* mainForm) : QDialog(mainForm), mainForm_(mainForm) {
    setObjectName("BtnBottomDlg1");
    setWindowTitle("Bild einbinden...");
    setFixedSize(201, 222);
    QFont bold("MS Sans Serif");
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);
}
