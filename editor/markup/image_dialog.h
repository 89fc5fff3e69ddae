#pragma once
// The image dialog "Bild einbinden...": address, alternative text and alignment of an image.

#include <QDialog>

class TMainForm;

class TBtnBottomDlg1 : public QDialog {
    Q_OBJECT
public:
    explicit TBtnBottomDlg1(TMainForm* mainForm);

private:
    TMainForm* mainForm_;
};
