#pragma once
// The link dialog "Link legen": composes a link target, either the ID of an
// internal link or an address joined from protocol, server name, type and
// path. Made once at start-up and only shown and hidden, so every showing
// starts with what the previous one left.

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class HelpCall;

class TBtnBottomDlg : public QDialog {
    Q_OBJECT
public:
    TBtnBottomDlg(QWidget* parent, HelpCall& help);
    // Shows the dialog and returns the target its fields give, however it
    // was closed.
    QString GetLinkStream();

    QFrame* Bevel1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "&internes Link"
    QLabel* Label5 = nullptr;
    QLineEdit* Edit3 = nullptr;           // ID
    QRadioButton* RadioButton2 = nullptr; // "&weltweites Link, URL:"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr; // protocol
    QLineEdit* Edit1 = nullptr;     // server name
    QComboBox* ComboBox2 = nullptr; // type
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr; // path on the server
    QPushButton* OKBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The target the fields give as they stand: the ID alone for an internal
    // link, otherwise protocol, server name, type and path joined with
    // nothing added or removed.
    QString linkTarget() const;

    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildInternalLink();
    void buildAddress();

    HelpCall& help_;
};
