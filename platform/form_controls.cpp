#include "form_controls.h"

#include "fonts.h"
#include "lazy_icon.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

// The style's standard picture, loaded once per style: loading one reads and
// decodes its image files at every size. The pictures go with their style.
QIcon standardPicture(QStyle* style, QStyle::StandardPixmap picture) {
    static QHash<const QStyle*, QHash<int, QIcon>> loaded;
    auto pictures = loaded.find(style);
    if (pictures == loaded.end()) {
        pictures = loaded.insert(style, {});
        QObject::connect(style, &QObject::destroyed, [style] { loaded.remove(style); });
    }
    QIcon& icon = (*pictures)[picture];
    if (icon.isNull())
        icon = style->standardIcon(picture);
    return icon;
}

} // namespace

QFont formFont(int pointSize, bool bold) {
    QFont font(installedFamily("MS Sans Serif"));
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
    // Loaded when the button is first shown; by then the style may have been
    // replaced.
    const QPointer<QStyle> style = parent->style();
    const QIcon icon = iconMadeWhenNeeded([style, picture] {
        return standardPicture(style ? style.data() : QApplication::style(), picture);
    });
    return bitButton(name, caption, icon, geometry, parent);
}
