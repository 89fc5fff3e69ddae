#include "application.h"
#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    setUpApplication(application);
    return InstallerMain(QCoreApplication::applicationFilePath());
}
