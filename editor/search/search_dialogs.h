#pragma once
// The modeless find and replace dialogs of the main window. Both are made
// with the main window and only shown and hidden, so every showing offers
// the texts and options left in it last. Their buttons ask for a search or
// a replacement; the main window carries them out on the current document.

#include "search_memo.h"

#include <QDialog>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class HelpCall;

class TSearchDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* FindLabel = nullptr;
    QLineEdit* FindEdit = nullptr;
    QCheckBox* WholeWordBox = nullptr;
    QCheckBox* MatchCaseBox = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    // The search text, line breaks as CR LF.
    QString findText() const;
    virtual SearchOptions options() const;

    // Shows the dialog, or brings it to the front when it is open, with the
    // search text selected for typing over.
    void execute();

signals:
    // "&Weitersuchen": one search with the dialog's text and options.
    void findNextRequested();
    // The dialog closed: the current document gets the focus back.
    void closedForDocument();

protected:
    TSearchDialog(QWidget* parent, const char* name, const char* caption);

    QPushButton* button(const char* name, const char* caption);
    // The fields on the left and the buttons in a column on the right; the
    // buttons that search are usable only while there is a search text.
    void arrange(QBoxLayout* fields, const QList<QPushButton*>& buttons,
                 const QList<QPushButton*>& searchButtons);
    // Tab moves through the controls in this order.
    static void setTabOrder(std::initializer_list<QWidget*> controls);

};

// "Suchen": search text, whole word, match case and the direction.
class TFindDialog : public TSearchDialog {
    Q_OBJECT
public:
    TFindDialog(QWidget* parent, HelpCall& help);

    QRadioButton* UpButton = nullptr;
    QRadioButton* DownButton = nullptr;

    SearchOptions options() const override;
};

// "Ersetzen": search and replacement text, whole word and match case; its
// searches run downward.
class TReplaceDialog : public TSearchDialog {
    Q_OBJECT
public:
    TReplaceDialog(QWidget* parent, HelpCall& help);

    QLabel* ReplaceLabel = nullptr;
    QLineEdit* ReplaceEdit = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;

    // The replacement text, line breaks as CR LF.
    QString replaceText() const;

signals:
    // "&Ersetzen" (all: "&Alle ersetzen").
    void replaceRequested(bool all);
};
