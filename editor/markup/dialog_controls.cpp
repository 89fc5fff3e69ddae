#include "dialog_controls.h"

#include "form_controls.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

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
    button->setAutoDefault(false);
    button->setDefault(true);
    return button;
}

QPushButton* helpButton(QRect geometry, QWidget* parent) {
    QPushButton* button =
        bitButton("HelpBtn", "&Hilfe", QStyle::SP_DialogHelpButton, geometry, parent);
    button->setAutoDefault(false);
    return button;
}
