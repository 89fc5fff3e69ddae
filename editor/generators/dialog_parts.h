#pragma once
// Small pieces shared by the generator dialogs: their fonts, labelled
// controls and buttons, and the centring on the screen.

#include <QFont>
#include <QRect>
#include <QStyle>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace generators {

// "MS Sans Serif" at the given point size, bold or not.
QFont sansSerif(int pointSize, bool bold);
// The window style of the generator dialogs: a fixed border with only the
// system menu and the given client size and caption.
void setUpDialogWindow(QDialog* dialog, const char* name, const char* caption, QSize size);
// Moves a window to the centre of its screen.
void centreOnScreen(QWidget* window);

QLabel* label(const char* name, const QString& text, QRect geometry, QWidget* parent);
// A button with a picture before its caption.
QPushButton* bitButton(const char* name, const QString& caption, const QIcon& picture,
                       QRect geometry, QWidget* parent);
QIcon standardPicture(QWidget* widget, QStyle::StandardPixmap picture);

} // namespace generators
