// Draws the program's picture as the icons of the desktop's hicolor theme:
//   tagwright_icons FOLDER  writes FOLDER/SIZExSIZE/apps/tagwright.png
// for each of the theme's usual sizes.

#include "button_pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: tagwright_icons ORDNER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString apps = folder.filePath(QString("%1x%1/apps").arg(size));
        const QPixmap picture = drawPicture(Picture::Program, size);
        if (!QDir().mkpath(apps) || picture.size() != QSize(size, size) ||
            !picture.save(QDir(apps).filePath("tagwright.png"), "PNG")) {
            std::fprintf(stderr, "tagwright_icons: %s nicht geschrieben\n", qPrintable(apps));
            return 1;
        }
    }
    return 0;
}
