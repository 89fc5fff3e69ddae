#include "application.h"
#include "main_form.h"
#include "startup.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication(application);
    std::unique_ptr<TMainForm> main(createEditorWindows());
    main->show();
    return QApplication::exec();
}
