// The editor program as main() runs it, watched for tests: prints what it
// shows instead of waiting for a person.
//   "Meldung: TEXT"         a message box (answered as if OK was pressed)
//   "Dokumente: A | B"      the captions of the document windows in their
//                           order, the current one marked with "*", at start
//                           and whenever they change
//   "Sitzung: FOLDER"       the crash-recovery session of this run
//   "bereit"                the main window is shown and the files are open
//   "vorn"                  the main window became the active window
// With PROBE_QUIT set it ends once it is ready.

#include "document_form.h"
#include "editor_program.h"
#include "main_form.h"
#include "modal_questions.h"
#include "recovery.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class Answers : public QtModalQuestions {
public:
    BoxAnswer messageBox(QWidget*, const MessageBoxRequest& request) override {
        say("Meldung: " + request.text);
        return BoxAnswer::Ok;
    }
    std::optional<QString> fileDialog(QWidget*, const FileDialogRequest&) override {
        say("unerwartet: Dateidialog");
        return std::nullopt;
    }
};

QString documentLine(TMainForm& main) {
    QStringList captions;
    for (TForm1* document : main.documents())
        captions.append(document->caption() + (document == main.CurrentDocument() ? "*" : ""));
    return "Dokumente: " + captions.join(" | ");
}

void watch(TMainForm& main) {
    auto* timer = new QTimer(&main);
    auto last = std::make_shared<QString>();
    auto wasActive = std::make_shared<bool>(false);
    const auto look = [&main, last, wasActive] {
        const QString line = documentLine(main);
        if (line != *last)
            say(*last = line);
        const bool active = main.isActiveWindow();
        if (active && !*wasActive)
            say("vorn");
        *wasActive = active;
    };
    QObject::connect(timer, &QTimer::timeout, &main, look);
    look();
    timer->start(50);
}

} // namespace

int main(int argc, char* argv[]) {
    Answers answers;
    ModalQuestions::install(&answers);
    return runEditorProgram(argc, argv, [](TMainForm& main) {
        watch(main);
        say("Sitzung: " + main.recovery()->sessionPath());
        say("bereit");
        if (qEnvironmentVariableIsSet("PROBE_QUIT"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}
