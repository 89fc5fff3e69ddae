/*
 * Builds the find and replace dialogs from a common base and turns their buttons into signals. The
 * base constructor makes the shared controls but no layout; each derived constructor adds its own,
 * then calls arrange() and setTabOrder() once everything exists. No search runs here: whoever
 * receives the signals reads findText(), options() and replaceText() at that moment. Texts leave
 * the dialogs with CR LF line ends.
 */
#include "search_dialogs.h"

#include "memo_edit.h"
#include "seams.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// As long as the search and replacement texts may be.
constexpr int kMaxTextLength = 255;

QLineEdit* textField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // The limit counts characters in the field. withCrLf() can return more, since a line break
    // grows from one character to two.
    field->setMaxLength(kMaxTextLength);
    field->setMinimumWidth(220);
    return field;
}

QLabel* fieldLabel(const char* name, const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    // The buddy makes the caption's & letter a shortcut into the field: Alt+N for "Suchen &nach:".
    label->setBuddy(buddy);
    return label;
}

// A line break pasted into a field stands for a line end of the document.
QString withCrLf(const QString& text) {
    // Going through the single '\n' form first keeps a CR LF already in the text from getting a
    // second CR.
    return MemoEdit::toInternalLineBreaks(text).replace('\n', "\r\n");
}

// Control is a button class with a constructor taking caption and parent, here QCheckBox or
// QRadioButton.
template <class Control> Control* option(const char* name, const char* caption, QWidget* parent) {
    auto* control = new Control(QString::fromUtf8(caption), parent);
    control->setObjectName(name);
    return control;
}

} // namespace

TSearchDialog::TSearchDialog(QWidget* parent, const char* name, const char* caption)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(caption));
    // CustomizeWindowHint turns off the default title bar hints, so just the ones listed here are
    // asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);

    FindEdit = textField("FindEdit", this);
    FindLabel = fieldLabel("FindLabel", "Suchen &nach:", FindEdit, this);
    WholeWordBox = option<QCheckBox>("WholeWordBox", "Nur &ganzes Wort", this);
    MatchCaseBox = option<QCheckBox>("MatchCaseBox", "Groß-/&Kleinschreibung beachten", this);
    FindNextButton = button("FindNextButton", "&Weitersuchen");
    // Enter in a text field presses the default button, and so starts a search.
    FindNextButton->setDefault(true);
    CancelButton = button("CancelButton", "Abbrechen");
    HelpButton = button("HelpButton", "&Hilfe");

    connect(FindNextButton, &QPushButton::clicked, this, &TSearchDialog::findNextRequested);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // QDialog emits finished() for the Cancel button as well as for Esc and the close box, so this
    // one connection covers these ways of closing.
    connect(this, &QDialog::finished, this, &TSearchDialog::closedForDocument);
}

QPushButton* TSearchDialog::button(const char* name, const char* caption) {
    auto* pushButton = new QPushButton(QString::fromUtf8(caption), this);
    pushButton->setObjectName(name);
    return pushButton;
}

// To be called once, at the end of a derived constructor: it installs the dialog's top-level
// layout and takes over the fields layout passed in.
void TSearchDialog::arrange(QBoxLayout* fields, const QList<QPushButton*>& buttons,
                            const QList<QPushButton*>& searchButtons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* pushButton : buttons)
        column->addWidget(pushButton);
    column->addStretch(1);

    auto* whole = new QHBoxLayout(this);
    whole->addLayout(fields, 1);
    whole->addLayout(column);
    // The dialog keeps the size its contents ask for, and the user cannot resize it.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    // The button list is captured by copy, because the connection outlives this call and its
    // arguments.
    auto enable = [this, searchButtons] {
        for (QPushButton* pushButton : searchButtons)
            pushButton->setEnabled(!FindEdit->text().isEmpty());
    };
    connect(FindEdit, &QLineEdit::textChanged, this, enable);
    // textChanged() has not fired for the text present at the start, so the first state is set by
    // hand: an empty field disables the search buttons.
    enable();
}

// Links neighbours pairwise: {A, B, C} gives A to B, then B to C. The static function of QWidget
// needs its class name, as this overload hides it.
void TSearchDialog::setTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QString TSearchDialog::findText() const {
    return withCrLf(FindEdit->text());
}

SearchOptions TSearchDialog::options() const {
    // The leading true means downward. TFindDialog overwrites it with its radio buttons;
    // TReplaceDialog keeps it.
    return {true, MatchCaseBox->isChecked(), WholeWordBox->isChecked()};
}

void TSearchDialog::execute() {
    // show() changes nothing on a dialog that is already open; raise() and activateWindow() then
    // bring it forward.
    show();
    raise();
    activateWindow();
    FindEdit->setFocus();
    FindEdit->selectAll();
}

TFindDialog::TFindDialog(QWidget* parent, HelpCall& help)
    : TSearchDialog(parent, "FindDialog1", "Suchen") {
    // The reference to help is kept in the connection, so the object must live as long as the
    // dialog can be clicked.
    connect(HelpButton, &QPushButton::clicked, this, [&help] { help.HelpJump("suchen"); });
    UpButton = option<QRadioButton>("UpButton", "Nach &oben", this);
    DownButton = option<QRadioButton>("DownButton", "Nach &unten", this);
    // Radio buttons with the same parent exclude each other. Adding both to the layout of the
    // group box below moves them there together, so the pair stays exclusive and DownButton alone
    // tells the direction.
    DownButton->setChecked(true);
    auto* direction = new QGroupBox("Richtung", this);
    direction->setObjectName("DirectionBox");
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(UpButton);
    directions->addWidget(DownButton);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(FindLabel);
    searchRow->addWidget(FindEdit, 1);
    auto* checks = new QVBoxLayout;
    checks->addStretch(1);
    checks->addWidget(WholeWordBox);
    checks->addWidget(MatchCaseBox);
    auto* optionRow = new QHBoxLayout;
    optionRow->addLayout(checks, 1);
    optionRow->addWidget(direction);
    auto* fields = new QVBoxLayout;
    fields->addLayout(searchRow);
    fields->addLayout(optionRow);
    fields->addStretch(1);
    // Cancel and Help are missing from the second list, so they stay usable with an empty search
    // text.
    arrange(fields, {FindNextButton, CancelButton, HelpButton}, {FindNextButton});
    setTabOrder({FindEdit, WholeWordBox, MatchCaseBox, UpButton, DownButton, FindNextButton,
                 CancelButton, HelpButton});
}

SearchOptions TFindDialog::options() const {
    SearchOptions result = TSearchDialog::options();
    result.down = DownButton->isChecked();
    return result;
}

TReplaceDialog::TReplaceDialog(QWidget* parent, HelpCall& help)
    : TSearchDialog(parent, "ReplaceDialog1", "Ersetzen") {
    connect(HelpButton, &QPushButton::clicked, this, [&help] { help.HelpJump("ersetzen"); });
    ReplaceEdit = textField("ReplaceEdit", this);
    ReplaceLabel = fieldLabel("ReplaceLabel", "Ersetzen &durch:", ReplaceEdit, this);
    ReplaceButton = button("ReplaceButton", "&Ersetzen");
    ReplaceAllButton = button("ReplaceAllButton", "&Alle ersetzen");
    // Both buttons share one signal; the flag tells a single replacement from replacing all.
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { emit replaceRequested(false); });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { emit replaceRequested(true); });

    auto* texts = new QGridLayout;
    texts->addWidget(FindLabel, 0, 0);
    texts->addWidget(FindEdit, 0, 1);
    texts->addWidget(ReplaceLabel, 1, 0);
    texts->addWidget(ReplaceEdit, 1, 1);
    auto* fields = new QVBoxLayout;
    fields->addLayout(texts);
    fields->addStretch(1);
    fields->addWidget(WholeWordBox);
    fields->addWidget(MatchCaseBox);
    arrange(fields, {FindNextButton, ReplaceButton, ReplaceAllButton, CancelButton, HelpButton},
            {FindNextButton, ReplaceButton, ReplaceAllButton});
    setTabOrder({FindEdit, ReplaceEdit, WholeWordBox, MatchCaseBox, FindNextButton, ReplaceButton,
                 ReplaceAllButton, CancelButton, HelpButton});
}

QString TReplaceDialog::replaceText() const {
    return withCrLf(ReplaceEdit->text());
}
