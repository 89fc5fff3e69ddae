#pragma once
// The link dialog "Link legen": composes a link target.

#include <QDialog>

class TMainForm;

class TBtnBottomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBtnBottomDlg(TMainForm* mainForm);

private:
    TMainForm* mainForm_;
};
