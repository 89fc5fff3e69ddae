#pragma once
// The pictures of the tool-bar buttons, drawn in the manner of 16-colour
// Windows 3.1 glyphs.

#include <QIcon>

enum class Picture {
    None,
    New,
    Open,
    Save,
    Print,
    Cut,
    Copy,
    Paste,
    Preview,
    Wizard,
    Tips,
    Help,
    Image,
    Anchor,
    Link,
    Bold,
    Italic,
    ListItem,
    Table,
    Document,
    Program,
};

// The button's picture, with a greyed picture for the disabled state. Both
// are drawn when first shown.
QIcon buttonIcon(Picture picture);
// The program's icon (32 x 32), drawn when first shown.
QIcon programIcon();
// The picture alone, at its natural size (16 x 16, or 32 x 32 for the
// program's icon).
QPixmap drawPicture(Picture picture, int size = 16);
