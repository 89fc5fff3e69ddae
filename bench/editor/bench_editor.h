#pragma once
// The editor as the program makes it, for the benchmarks: the application
// with its options, data and recovery sessions in a temporary directory, away
// from the user's own, and the main window shown. New documents start empty.
// A benchmark never waits on a question: should one appear, the benchmark
// says which and fails.

#include "application.h"
#include "main_form.h"
#include "modal_questions.h"
#include "settings_dialog.h"
#include "startup.h"

#include "bench_quick.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Any question ends the benchmark at once, with what was asked.
class NoQuestions : public ModalQuestions {
public:
    BoxAnswer messageBox(QWidget*, const MessageBoxRequest& request) override {
        fail(request.caption + ": " + request.text);
    }
    std::optional<QString> fileDialog(QWidget*, const FileDialogRequest& request) override {
        fail(request.title);
    }
    std::optional<QFont> fontDialog(QWidget*, const QFont&) override { fail("Schriftart"); }
    int execDialog(QDialog* dialog) override { fail(dialog->windowTitle()); }
    bool printDialog(QWidget*, QPrinter&) override { fail("Drucken"); }
    bool printSetupDialog(QWidget*, QPrinter&) override { fail("Druckereinrichtung"); }

private:
    [[noreturn]] static void fail(const QString& question) {
        std::fprintf(stderr, "benchmark: a question appeared (%s); a benchmark never asks\n",
                     qPrintable(question));
        std::_Exit(2);
    }
};

class BenchEditor {
public:
    BenchEditor(int& argc, char** argv) {
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            qputenv(folder, home_.path().toLocal8Bit());
        application_ = std::make_unique<QApplication>(argc, argv);
        ModalQuestions::install(&noQuestions_);
        setUpApplication(*application_);
        main_.reset(createEditorWindows());
        main_->show();
        QApplication::processEvents();
        main_->TabbedNotebookDlg->CheckBox2->setChecked(false);
    }

    TMainForm& main() { return *main_; }

private:
    NoQuestions noQuestions_;
    QTemporaryDir home_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<TMainForm> main_;
};
