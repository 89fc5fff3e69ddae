// The editor as a process of its own for the crash-recovery tests: it starts
// as the program does, then does what its arguments say, as a user would
// ("--new", "--open FILE", "--type TEXT" into the current document), prints
// "bereit" and runs until it is ended or killed. Its snapshots wait the
// tests' short times.

#include "application.h"
#include "main_form.h"
#include "startup.h"
#include "short_timing.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "document_form.h"
#include "memo_edit.h"
#include "modal_questions.h"

namespace {

// Open dialogs answer with the file of the argument. Nothing else may be
// asked: a question ends the process, so the test sees it.
class Answers : public QtModalQuestions {
public:
    QString file;
    std::optional<QString> fileDialog(QWidget*, const FileDialogRequest&) override { return file; }
    BoxAnswer messageBox(QWidget*, const MessageBoxRequest& request) override {
        std::printf("gefragt: %s\n", qPrintable(request.text));
        std::fflush(stdout);
        std::_Exit(2);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication(application);
    Answers answers;
    ModalQuestions::install(&answers);
    setEditorTiming(ShortTiming::kShort);
    std::unique_ptr<TMainForm> main(createEditorWindows());
    main->show();
    const QStringList arguments = QApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--new") {
            main->FileNew();
        } else if (arguments[i] == "--open" && i + 1 < arguments.size()) {
            answers.file = arguments[++i];
            main->FileOpen();
        } else if (arguments[i] == "--type" && i + 1 < arguments.size() &&
                   main->CurrentDocument()) {
            MemoEdit* memo = main->CurrentDocument()->Memo1;
            memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(memo, arguments[++i]);
        }
    }
    std::printf("bereit\n");
    std::fflush(stdout);
    return QApplication::exec();
}
