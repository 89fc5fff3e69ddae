/*
 * Small factory functions that create, name and place the controls of fixed-layout dialogs. Each
 * control is a child of the given parent, which owns and deletes it, so callers may keep the
 * returned pointer only as long as the parent lives.
 */
#include "dialog_controls.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// The parent must not be null, as its style supplies the icon. Auto-default is switched off so
// that a focused button does not take the Enter key from OK, the one button okButton makes the
// default.
QPushButton* bitButton(const char* name, const char* caption, QStyle::StandardPixmap picture,
                       QRect geometry, QWidget* parent) {
    auto* button = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Call this before making labels and lists: they inherit the font and are measured with it once,
// when created.
void useDialogFont(QWidget* dialog) {
    QFont bold("MS Sans Serif");
    bold.setPointSize(8);
    bold.setBold(true);
    dialog->setFont(bold);
}

void centreOnScreen(QWidget* dialog) {
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    if (const QScreen* screen = owner->screen()) {
        // The frame is measured as it is now, so the dialog needs its final size first.
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
}

QFrame* framedBevel(const char* name, QRect geometry, QWidget* parent) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(geometry);
    bevel->lower();
    return bevel;
}

QLabel* accessLabel(const char* name, const char* caption, QPoint position, QWidget* buddy,
                    QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    label->move(position);
    label->adjustSize();
    // The buddy has to be created before its label.
    label->setBuddy(buddy);
    return label;
}

QLineEdit* editField(const char* name, QRect geometry, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

QComboBox* editableList(const char* name, QPoint position, int width, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setGeometry(position.x(), position.y(), width, list->sizeHint().height());
    return list;
}

QPushButton* okButton(QRect geometry, QWidget* parent) {
    QPushButton* button = bitButton("OKBtn", "OK", QStyle::SP_DialogOkButton, geometry, parent);
    button->setDefault(true);
    return button;
}

QPushButton* helpButton(QRect geometry, QWidget* parent) {
    return bitButton("HelpBtn", "&Hilfe", QStyle::SP_DialogHelpButton, geometry, parent);
}
