#pragma once
// The editor as a benchmark runs it: the main window with all its dialogs,
// shown, with its options file in a temporary directory of its own and no
// skeleton in new documents.

#include "application.h"
#include "main_form.h"
#include "settings_dialog.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <memory>

class BenchmarkEditor {
public:
    BenchmarkEditor(int& argc, char** argv) : home_(keptAway()), application_(argc, argv) {
        setUpApplication(application_);
        main_.reset(createEditorWindows());
        main_->show();
        QApplication::processEvents();
        main_->TabbedNotebookDlg->CheckBox2->setChecked(false);
    }

    TMainForm& main() { return *main_; }

private:
    // The editor reads and writes its options file: keep it away from the
    // user's own.
    static std::unique_ptr<QTemporaryDir> keptAway() {
        auto home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", home->path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", home->path().toLocal8Bit());
        return home;
    }

    std::unique_ptr<QTemporaryDir> home_;
    QApplication application_;
    std::unique_ptr<TMainForm> main_;
};
