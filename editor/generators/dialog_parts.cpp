#include "dialog_parts.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace generators {

QFont sansSerif(int pointSize, bool bold) {
    QFont font("MS Sans Serif");
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void setUpDialogWindow(QDialog* dialog, const char* name, const char* caption, QSize size) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(size);
    dialog->setFont(sansSerif(8, true));
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QLabel* label(const char* name, const QString& text, QRect geometry, QWidget* parent) {
    auto* line = new QLabel(text, parent);
    line->setObjectName(name);
    line->setGeometry(geometry);
    return line;
}

QPushButton* bitButton(const char* name, const QString& caption, const QIcon& picture,
                       QRect geometry, QWidget* parent) {
    auto* button = new QPushButton(picture, caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QIcon standardPicture(QWidget* widget, QStyle::StandardPixmap picture) {
    return widget->style()->standardIcon(picture);
}

} // namespace generators
