/*
 * Gives the generator dialogs their common window setup and makes labels that are placed by pixel
 * position instead of by a layout.
 */
#include "dialog_parts.h"

#include <QDialog>
#include <QLabel>

namespace generators {

void setUpDialogWindow(QDialog* dialog, const char* name, const char* caption, QSize size) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    setFixedDialogFrame(dialog, size);
    dialog->setFont(formFont(8, true));
}

QLabel* label(const char* name, const QString& text, QRect geometry, QWidget* parent) {
    // The parent owns the label.
    auto* line = new QLabel(text, parent);
    line->setObjectName(name);
    line->setGeometry(geometry);
    return line;
}

} // namespace generators
