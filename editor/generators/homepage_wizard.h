#pragma once
// The homepage wizard "Pathlark Homepage Assistent": three pages that lead
// to a complete starter page, written into a new document from four short
// texts (title, heading, subtitle, greeting).
//
// The wizard is made once; the page it was left on, the fields and the
// state of the paging buttons stay for its next showing.

#include <QDialog>
#include <functional>
#include <QList>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class HelpCall;
class MarkupTarget;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    // "&Erzeugen!" writes the page into a new document, which newDocument
    // opens.
    TForm7(QWidget* parent, MarkupTarget& target, HelpCall& help,
           std::function<void()> newDocument);

    QFrame* Panel1 = nullptr;
    QStackedWidget* Notebook1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* addPage(const char* name);
    void buildWelcomePage();
    void buildFormPage();
    void buildFinishedPage();
    void buildButtons();
    // Whether a field's label leads to the field with its access key.
    enum class FieldLabel { Linked, Unlinked };
    QLineEdit* addField(const char* name, const char* labelName, const char* caption, int maxLength,
                        QGridLayout* fields, FieldLabel label = FieldLabel::Linked);
    void turnTo(int page);
    void disablePagingButton(QPushButton* button, QPushButton* other);
    // The starter page in the pieces it is inserted in.
    QStringList homepagePieces() const;

    MarkupTarget& target_;
    HelpCall& help_;
    std::function<void()> newDocument_;
    QList<QLabel*> pictures_; // one per page, in page order
};
