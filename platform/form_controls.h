#pragma once
// Pieces of the forms that every window of the programs is made of.

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QStyle>

class QPushButton;
class QWidget;

// "MS Sans Serif" (or its substitute) at a point size, bold or regular.
QFont formFont(int pointSize = 8, bool bold = false);

// A push button with a picture before its caption, at its place.
QPushButton* bitButton(const char* name, const QString& caption, const QIcon& picture,
                       QRect geometry, QWidget* parent);
// The same with one of the style's standard pictures (OK, cancel, help).
QPushButton* bitButton(const char* name, const QString& caption, QStyle::StandardPixmap picture,
                       QRect geometry, QWidget* parent);
