// The yardstick: a bare Qt main window with a menu bar and a text control,
// up to its first paint.

#include "first_window.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    QMenu* file = window.menuBar()->addMenu("&Datei");
    file->addAction("&Neu");
    file->addAction("&Beenden");
    window.menuBar()->addMenu("&Hilfe")->addAction("&Inhalt");
    window.setCentralWidget(new QPlainTextEdit);
    window.resize(640, 480);
    new QuitAtFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
