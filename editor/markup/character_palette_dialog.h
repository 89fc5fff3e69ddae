#pragma once
// The special-character palette "Sonderz.": a small tool window that stays
// above the others, with fifteen buttons that each insert one character or
// entity at the caret of the current document. Modeless: documents can be
// edited while it is open.

#include <QDialog>

class QFrame;
class QToolButton;
class HelpCall;
class MarkupTarget;

class TBtnBottomDlg2 : public QDialog {
    Q_OBJECT
public:
    TBtnBottomDlg2(QWidget* parent, MarkupTarget& target, HelpCall& help);

    QFrame* Bevel1 = nullptr;
    // The buttons by their number: SpeedButton1 to SpeedButton15.
    QToolButton* button(int number) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MarkupTarget& target_;
    HelpCall& help_;
    bool placed_ = false;
};
