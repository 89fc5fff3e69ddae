// The editor program as main() runs it, for the soak: with the short waits
// of the tests (a crash-recovery snapshot a tenth of a second after typing
// stops), showing every question and dialog on the desktop as the editor
// does, and printing on standard output what a user sees of its windows, so
// that the soak can follow it while it drives the editor with real keys:
//   "Dokumente<TAB>C<TAB>CAPTION<TAB>M..."  the document windows in the order
//        they were made, each with its caption and its changed mark (1 or 0)
//        in the window's title; C is the current one's place (-1: none)
//   "Feld<TAB>TEXT"        the encoding field of the status line
//   "Frage<TAB>TEXT"       a message box is shown; "Frage-Ende" when answered
//   "Dialog<TAB>TITLE"     a file dialog is shown; "Dialog-Ende" when closed
//   "bereit"               the main window is shown

#include "document_form.h"
#include "editor_program.h"
#include "main_form.h"
#include "modal_questions.h"
#include "short_timing.h"

#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

void say(const QStringList& fields) {
    std::printf("%s\n", fields.join('\t').toUtf8().constData());
    std::fflush(stdout);
}

// Qt's own dialogs, as the editor shows them, announced.
class AnnouncedQuestions : public QtModalQuestions {
public:
    BoxAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) override {
        say({"Frage", QString(request.text).replace('\n', ' ')});
        const BoxAnswer answer = QtModalQuestions::messageBox(owner, request);
        say({"Frage-Ende"});
        return answer;
    }
    std::optional<QString> fileDialog(QWidget* owner, const FileDialogRequest& request) override {
        say({"Dialog", request.title});
        std::optional<QString> chosen = QtModalQuestions::fileDialog(owner, request);
        say({"Dialog-Ende"});
        return chosen;
    }
};

QStringList windowLine(TMainForm& main) {
    QStringList line{"Dokumente", "-1"};
    const QList<TForm1*> documents = main.documents();
    for (int i = 0; i < documents.size(); ++i) {
        if (documents[i] == main.CurrentDocument())
            line[1] = QString::number(i);
        line << documents[i]->caption() << (documents[i]->isWindowModified() ? "1" : "0");
    }
    return line;
}

void watch(TMainForm& main) {
    auto* timer = new QTimer(&main);
    auto lastWindows = std::make_shared<QStringList>();
    auto lastField = std::make_shared<QString>("\n");
    const QLabel* field = main.findChild<QLabel*>("Panel2");
    QObject::connect(timer, &QTimer::timeout, &main, [&main, field, lastWindows, lastField] {
        const QStringList windows = windowLine(main);
        if (windows != *lastWindows)
            say(*lastWindows = windows);
        if (field && field->text() != *lastField)
            say({"Feld", *lastField = field->text()});
    });
    timer->start(20);
}

} // namespace

int main(int argc, char* argv[]) {
    const ShortTiming timing;
    AnnouncedQuestions questions;
    ModalQuestions::install(&questions);
    return runEditorProgram(argc, argv, [](TMainForm& main) {
        watch(main);
        say({"bereit"});
    });
}
