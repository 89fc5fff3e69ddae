// The editor's start as its main() does it, up to the first painted main
// window.

#include "application.h"
#include "first_window.h"
#include "main_form.h"
#include "startup.h"

#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication(application);
    std::unique_ptr<TMainForm> main(createEditorWindows());
    new QuitAtFirstPaint(main.get());
    main->show();
    return QApplication::exec();
}
