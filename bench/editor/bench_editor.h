#pragma once
// The editor as the program makes it, for the benchmarks: the application
// with its options file in a temporary directory, away from the user's own,
// and the main window shown. New documents start empty.

#include "application.h"
#include "main_form.h"
#include "settings_dialog.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <memory>

class BenchEditor {
public:
    BenchEditor(int& argc, char** argv) {
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", home_.path().toLocal8Bit());
        application_ = std::make_unique<QApplication>(argc, argv);
        setUpApplication(*application_);
        main_.reset(createEditorWindows());
        main_->show();
        QApplication::processEvents();
        main_->TabbedNotebookDlg->CheckBox2->setChecked(false);
    }

    TMainForm& main() { return *main_; }

private:
    QTemporaryDir home_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<TMainForm> main_;
};
