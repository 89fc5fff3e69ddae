#pragma once
// The special-character palette "Sonderz.".

#include <QDialog>

class TMainForm;

class TBtnBottomDlg2 : public QDialog {
    Q_OBJECT
public:
    explicit TBtnBottomDlg2(TMainForm* mainForm);

private:
    TMainForm* mainForm_;
};
