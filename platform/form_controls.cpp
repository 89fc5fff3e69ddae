#include "form_controls.h"

#include <QPushButton>
#include <QWidget>

QFont formFont(int pointSize, bool bold) {
    QFont font("MS Sans Serif");
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QPushButton* bitButton(const char* name, const QString& caption, const QIcon& picture,
                       QRect geometry, QWidget* parent) {
    auto* button = new QPushButton(picture, caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QPushButton* bitButton(const char* name, const QString& caption, QStyle::StandardPixmap picture,
                       QRect geometry, QWidget* parent) {
    return bitButton(name, caption, parent->style()->standardIcon(picture), geometry, parent);
}
