/*
 * Ignores the file-size signal before Qt starts, then passes the program's path to InstallerMain.
 */
#include "application.h"
#include "file_size_signal.h"
#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv) {
    ignoreFileSizeSignal();
    QApplication application(argc, argv);
    setUpApplication(application);
    return InstallerMain(QCoreApplication::applicationFilePath());
}
