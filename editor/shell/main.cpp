/*
 * Starts the editor: the window, declared after the QApplication it needs, is destroyed before it
 * when main returns.
 */
#include "application.h"
#include "file_size_signal.h"
#include "main_form.h"
#include "startup.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    ignoreFileSizeSignal();
    QApplication application(argc, argv);
    setUpApplication(application);
    std::unique_ptr<TMainForm> main(createEditorWindows());
    main->show();
    return QApplication::exec();
}
