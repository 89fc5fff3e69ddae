// How long "In Dateien suchen..." takes over a folder of generated pages,
// against grep -r of the same pattern over the same folder in the same run,
// and how long typing "</" takes to complete the end tag in a full page.
//  - 2 000 pages of about 30 KB (about 60 MB) in code page 1252, a plain
//    text and a regular expression, searched as the command's worker does
//    (every file read, its encoding found, each hit with line and column),
//    median of several runs with the files in the page cache; grep -r -n
//    (grep -r -n -E for the expression) likewise. Aim: at most 2 x grep.
//    For scale also the whole command: from "Suchen" in the dialog until
//    the hits stand in the result list.
//  - "/" typed after "<" at the end of a 32 KB page with deeply nested open
//    elements, option "Endmarken ergänzen" on: the key's handling with the
//    completion, median of many runs. Aim: at most 2 ms.
// BENCH_QUICK=1: 40 small pages and few runs.

#include "bench_editor.h"
#include "check_results.h"
#include "document_form.h"
#include "find_in_files.h"
#include "find_in_files_dialog.h"
#include "folder_search.h"
#include "memo_edit.h"
#include "settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kPages = fullOrQuick(2000, 40);
const int kSectionsPerPage = fullOrQuick(66, 4);
const int kRuns = fullOrQuick(7, 2);
const int kKeyRuns = fullOrQuick(51, 3);

// The median time of work; between runs (untimed) comes between().
double median(const std::function<void()>& work, int runs = kRuns,
              const std::function<void()>& between = {}) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (between && run > 0)
            between();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One section of a page as people write them; the word "Grabungsfeld" is
// in every fourth.
QByteArray section(int page, int i) {
    const QByteArray place = (page + i) % 4 == 0 ? "Grabungsfeld" : "Sportplatz";
    return QByteArray("<H2>Abteilung ") + QByteArray::number(i) +
           "</H2>\r\n<P>Wir haben ab Montag neue Abendkurse. Aber bitte meldet euch vorher ab, "
           "wenn ihr\r\nnicht kommen k\xF6nnt. Die <A href=\"tabelle.htm\">Tabelle der "
           "Termine</A> habt\r\nihr schon bekommen; wer sie nicht hat, schreibt an den "
           "Vorstand.</P>\r\n<UL>\r\n<LI>Abfahrt um 8 Uhr\r\n<LI>Abendessen im Gasthaus "
           "\"Zum L\xF6wen\"\r\n</UL>\r\n<TABLE border=1>\r\n<TR><TD>Abschnitt</TD><TD>Ablauf"
           "</TD></TR>\r\n<TR><TD>Laborbesuch</TD><TD>" +
           place + "</TD></TR>\r\n</TABLE>\r\n<HR>\r\n";
}

qint64 writePages(const QString& folder) {
    qint64 bytes = 0;
    for (int page = 0; page < kPages; ++page) {
        const QString sub = QString("%1/teil%2").arg(folder).arg(page / 100);
        QDir().mkpath(sub);
        QByteArray text = "<HTML>\r\n<HEAD>\r\n<TITLE>Seite</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
        for (int i = 0; i < kSectionsPerPage; ++i)
            text += section(page, i);
        text += "</BODY>\r\n</HTML>\r\n";
        QFile file(QString("%1/seite%2.htm").arg(sub).arg(page));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return -1;
        bytes += text.size();
    }
    return bytes;
}

int grepLines(const QStringList& arguments) {
    QProcess grep;
    grep.start("grep", arguments);
    grep.waitForFinished(-1);
    return static_cast<int>(grep.readAllStandardOutput().count('\n'));
}

void compareWithGrep(const char* what, const FolderQuery& query, const QStringList& grepArguments) {
    const std::atomic<bool> cancel = false;
    int hits = 0;
    int lines = 0;
    searchFolder(query, cancel); // into the page cache
    const double ours =
        median([&] { hits = static_cast<int>(searchFolder(query, cancel).hits.size()); });
    grepLines(grepArguments);
    const double grep = median([&] { lines = grepLines(grepArguments); });
    std::printf("  %-24s %8.1f ms  grep -r %8.1f ms  (%d hits, grep %d lines)  %.2f x grep, "
                "aim <= 2 x: %s\n",
                what, ours * 1e3, grep * 1e3, hits, lines, ours / grep,
                aimVerdict(ours <= 2 * grep && hits == lines));
}

// From "Suchen" until the hits stand in the list.
void wholeCommand(TMainForm& main, const QString& folder) {
    auto* command = FindInFiles::of(&main);
    command->execute();
    FindInFilesDialog* dialog = command->dialog();
    dialog->TextEdit->setText("Grabungsfeld");
    dialog->MatchCaseBox->setChecked(true);
    dialog->FolderEdit->setText(folder);
    int rows = 0;
    const double time = median([&] {
        QEventLoop wait;
        QObject::connect(command, &FindInFiles::shown, &wait, &QEventLoop::quit);
        dialog->StartButton->click();
        wait.exec();
        QApplication::processEvents();
        rows = CheckResults::of(&main)->list()->topLevelItemCount();
    });
    dialog->hide();
    std::printf("  %-24s %8.1f ms  (%d rows listed)\n", "whole command", time * 1e3, rows);
}

// A page of nearly 32 KB that ends inside deeply nested open elements.
QString nestedPage() {
    QString page = "<HTML>\r\n<HEAD><TITLE>Tief</TITLE></HEAD>\r\n<BODY>\r\n";
    const QString tail = "<DIV class=\"a\"><UL><LI><B><I>x<BR>y<IMG src=\"b.gif\"><!-- <P> -->";
    for (int i = 0; page.size() + 400 < MemoEdit::MaxBytes - 2000; ++i)
        page += QString("<TABLE><TR><TD><P>Zelle %1 <A href=\"x.htm\">Verweis</A></P></TD></TR>"
                        "</TABLE>\r\n<DIV><SPAN>%1</SPAN></DIV>\r\n")
                    .arg(i);
    for (int i = 0; i < 20; ++i)
        page += tail;
    return page + "\r\n<";
}

void endTagCompletion(TMainForm& main) {
    main.settings().setOn(Switch::CloseTags, true);
    main.FileNew();
    MemoEdit* memo = main.CurrentDocument()->Memo1;
    memo->setText(nestedPage());
    memo->moveCursor(QTextCursor::End);
    const QString before = memo->text();
    bool completed = true;
    const auto takeBack = [&] {
        completed = completed && memo->text().endsWith("</I>");
        // The marks of the tag at the caret, then the two undo steps.
        QApplication::processEvents();
        memo->undo();
        memo->undo();
    };
    const double time = median(
        [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, "/");
            QApplication::sendEvent(memo, &press);
        },
        kKeyRuns, takeBack);
    takeBack();
    completed = completed && memo->text() == before;
    std::printf("  %-24s %8.3f ms  in %lld bytes, completed: %s, aim <= 2 ms: %s\n",
                "\"</\" completion", time * 1e3, static_cast<long long>(memo->byteLength()),
                completed ? "yes" : "NO", aimVerdict(time <= 0.002 && completed));
}

} // namespace

int main(int argc, char** argv) {
    BenchEditor editor(argc, argv);
    announceQuickRun("bench_find_in_files");
    QTemporaryDir folder;
    const qint64 bytes = writePages(folder.path());
    if (bytes < 0) {
        std::fprintf(stderr, "bench_find_in_files: cannot write the pages\n");
        return 1;
    }
    std::printf("bench_find_in_files: %d pages, %.1f MB\n", kPages, bytes / 1e6);
    const QStringList patterns{"*.htm"};
    compareWithGrep("text \"Grabungsfeld\"",
                    {"Grabungsfeld", false, true, folder.path(), patterns, true},
                    {"-r", "-n", "--include=*.htm", "Grabungsfeld", folder.path()});
    compareWithGrep("expression \"Lab[a-z]+such\"",
                    {"Lab[a-z]+such", true, true, folder.path(), patterns, true},
                    {"-r", "-n", "-E", "--include=*.htm", "Lab[a-z]+such", folder.path()});
    wholeCommand(editor.main(), folder.path());
    endTagCompletion(editor.main());
    return 0;
}
