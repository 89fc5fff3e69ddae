#pragma once
// Small pieces shared by the generator dialogs: their window style and
// labels.

#include "form_controls.h"
#include "window_placement.h"

#include <QRect>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace generators {

// The window style of the generator dialogs: a fixed border with only the
// system menu and the given client size and caption.
void setUpDialogWindow(QDialog* dialog, const char* name, const char* caption, QSize size);

QLabel* label(const char* name, const QString& text, QRect geometry, QWidget* parent);

} // namespace generators
