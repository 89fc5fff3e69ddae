#include "link_dialog.h"

#include "main_form.h"

TBtnBottomDlg::TBtnBottomDlg(TMainForm* mainForm) : QDialog(mainForm), mainForm_(mainForm) {
    setObjectName("BtnBottomDlg");
    setWindowTitle("Link legen");
    setFixedSize(317, 214);
    QFont bold("MS Sans Serif");
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);
}
