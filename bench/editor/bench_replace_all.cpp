// How long replace-all takes on a full document, against QString::replace
// on the same text in the same run:
//  - "a" by "b" in 32758 bytes of "a " (16379 replacements),
//  - "ab" by "x" in a web page of about 32 KB.
// For each it prints the median of several runs of the whole command (the
// replace dialog's "&Alle ersetzen" on a document, until the window has
// been laid out and painted), for scale the time to put the result into the
// document as a new text, the search and replacement over the text alone,
// and QString::replace (without regard to case, as the dialog searches by
// default). Aims: the command under 0.1 s, the text
// step within 3 x of QString::replace.

#include "bench_editor.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "search_dialogs.h"
#include "search_memo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kRuns = fullOrQuick(11, 2);

double median(const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[kRuns / 2];
}

// A page as people write them: head, headings, paragraphs with links and
// lists, a table; as many sections as fit in a document.
QString webPage() {
    const QString head = "<HTML>\r\n<HEAD>\r\n<TITLE>Vereinsseite des Tabakladens</TITLE>\r\n"
                         "</HEAD>\r\n\r\n<BODY bgcolor=\"#FFFFFF\">\r\n";
    const QString section =
        "<H2>Abteilung %1</H2>\r\n"
        "<P>Wir haben ab Montag neue Abendkurse. Aber bitte meldet euch vorher ab, wenn ihr\r\n"
        "nicht kommen k&ouml;nnt. Die <A href=\"tabelle%1.htm\">Tabelle der Termine</A> habt\r\n"
        "ihr schon bekommen; wer sie nicht hat, schreibt an <A href=\"mailto:vorstand@"
        "beispiel.de\">den Vorstand</A>.</P>\r\n"
        "<UL>\r\n<LI>Abfahrt um 8 Uhr\r\n<LI>Abendessen im Gasthaus\r\n</UL>\r\n"
        "<TABLE border=1>\r\n<TR><TD>Abschnitt</TD><TD>Ablauf</TD></TR>\r\n"
        "<TR><TD>Laborbesuch</TD><TD>Grabungsfeld</TD></TR>\r\n</TABLE>\r\n<HR>\r\n";
    const QString tail = "</BODY>\r\n</HTML>";
    QString page = head;
    for (int i = 1;; ++i) {
        const QString next = section.arg(i);
        if (page.size() + next.size() + tail.size() > MemoEdit::MaxBytes)
            break;
        page += next;
    }
    return page + tail;
}

struct Figures {
    double command;
    double setText; // putting the result into the document as a new text, for scale
    double textStep;
    double qtReplace;
    qsizetype replacements;
    bool sameResult;
};

Figures measure(TMainForm& main, const QString& text, const QString& before, const QString& after) {
    MemoEdit* memo = main.CurrentDocument()->Memo1;
    TReplaceDialog* dialog = main.ReplaceDialog1;
    dialog->FindEdit->setText(before);
    dialog->ReplaceEdit->setText(after);
    const SearchOptions options = dialog->options();

    Figures figures{};
    auto reset = [&] {
        memo->setText(text);
        memo->setSel(0, 0);
        QApplication::processEvents();
    };
    figures.command = median(reset, [&] {
        dialog->ReplaceAllButton->click();
        QApplication::processEvents();
    });
    const QString byCommand = memo->text();
    figures.setText = median(
        [&] {
            memo->setText(text);
            QApplication::processEvents();
        },
        [&] {
            memo->setText(byCommand);
            QApplication::processEvents();
        });

    std::optional<TextEdit> edit;
    figures.textStep = median([] {}, [&] { edit = replaceAll(text, {}, before, after, options); });
    figures.replacements = edit ? edit->replacements : 0;

    QString byQt;
    figures.qtReplace = median(
        [&] {
            byQt = text;
            byQt.detach();
        },
        [&] { byQt.replace(before, after, Qt::CaseInsensitive); });
    figures.sameResult = byCommand == byQt;
    return figures;
}

void print(const char* what, qsizetype bytes, const Figures& f) {
    std::printf(
        "bench_replace_all: %s, %lld bytes, %lld replacements: command %.4f s "
        "(new text alone %.4f s), text step %.6f s, QString::replace %.6f s (text step %.2f x)%s\n",
        what, static_cast<long long>(bytes), static_cast<long long>(f.replacements), f.command,
        f.setText, f.textStep, f.qtReplace, f.textStep / f.qtReplace,
        f.sameResult ? "" : " RESULTS DIFFER");
}

} // namespace

int main(int argc, char* argv[]) {
    BenchEditor editor(argc, argv);
    announceQuickRun("bench_replace_all");
    TMainForm& main = editor.main();
    main.FileNew();
    main.CurrentDocument()->showMaximized();

    const QString full = QString("a ").repeated(MemoEdit::MaxBytes / 2);
    const QString page = webPage();
    const Figures letters = measure(main, full, "a", "b");
    const Figures words = measure(main, page, "ab", "x");
    print("\"a\" by \"b\" in \"a a ...\"", full.size(), letters);
    print("\"ab\" by \"x\" in a web page", page.size(), words);
    std::printf("bench_replace_all: %d runs each; aims: command < 0.1 s, text step < 3 x "
                "QString::replace\n",
                kRuns);
    return letters.sameResult && words.sameResult ? 0 : 1;
}
