#pragma once
// The image dialog "Bild einbinden...": address, alternative text and
// alignment of an image. Made once at start-up and only shown and hidden, so
// every showing starts with what the previous one left.

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class HelpCall;
class TBtnBottomDlg;
class TRadioGroup;

class TBtnBottomDlg1 : public QDialog {
    Q_OBJECT
public:
    // The address button fills the address through the link dialog.
    TBtnBottomDlg1(QWidget* parent, HelpCall& help, TBtnBottomDlg& linkDialog);

    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // address
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr; // alternative text
    TRadioGroup* RadioGroup1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The alignment chosen at the last "OK": "left", "center" or "right";
    // empty until the first "OK".
    QString AlignText;

    // The alignment word the radio group's item stands for; empty for none.
    static QString alignmentWord(int itemIndex);

    void OKBtnClick();
    void SpeedButton1Click();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    HelpCall& help_;
    TBtnBottomDlg& linkDialog_;
};
