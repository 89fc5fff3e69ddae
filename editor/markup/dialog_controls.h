#pragma once
// Controls of the link and image dialogs, placed at fixed positions as the
// dialogs are laid out.

#include <QRect>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The bold 8-point "MS Sans Serif" of the dialogs.
void useDialogFont(QWidget* dialog);
// Moves a dialog about to be shown to the middle of its screen.
void centreOnScreen(QWidget* dialog);
// A framed bevel; made first, so it lies beneath the controls it frames.
QFrame* framedBevel(const char* name, QRect geometry, QWidget* parent);
// A label at its position, sized to its caption, giving its access key to
// buddy.
QLabel* accessLabel(const char* name, const char* caption, QPoint position, QWidget* buddy,
                    QWidget* parent);
QLineEdit* editField(const char* name, QRect geometry, QWidget* parent);
// An editable drop-down list of width width; typing never adds to the list.
QComboBox* editableList(const char* name, QPoint position, int width, QWidget* parent);
// "OK" with its standard picture, the dialog's default button.
QPushButton* okButton(QRect geometry, QWidget* parent);
// "&Hilfe" with its standard picture.
QPushButton* helpButton(QRect geometry, QWidget* parent);
