// The commands beyond typing and searching on a large page ("Große Dokumente
// erlauben" on): a generated page of 1 MB and of 10 MB, each command timed on
// both, medians printed with the 10 MB figure divided by the 1 MB one (at
// most 12: growing linearly, not worse). A figure below a millisecond counts
// as one millisecond in that ratio: so short a command is instant either
// way, and its figure is mostly what the machine and the memory allocator
// do around it (right after printing, "Gehe zu Zeile" at 10 MB spends a
// few milliseconds inside malloc on the memory the print has just freed,
// 0.02 ms otherwise), while a command that grows into milliseconds still
// shows:
//   - printing the page into a PDF file (the window shows "Drucke..." and
//     how far it is while it works);
//   - "Gehe zu &Zeile..." to a line near the end;
//   - "&Balken" at the start, in the middle and at the end;
//   - "</" with closing tags on, and Enter with auto-indent on, at the end;
//   - the caret put into a tag name at the end, its partner marked;
//   - reloading the file in another encoding through the encoding field,
//     each time taking that encoding (the page has an even number of bytes,
//     so that UTF-16LE reads it too, as other characters);
//   - saving in UTF-16;
//   - opening the page from the list of recent files;
//   - the preview, which saves the page and starts the browser;
//   - "&Rechtschreibung prüfen" of the whole page;
//   - "In Dateien suchen..." over a folder holding the page, as its worker
//     searches (off the window's thread).

#include "bench_editor.h"
#include "document.h"
#include "document_form.h"
#include "encoding_menu.h"
#include "folder_search.h"
#include "generated_page.h"
#include "go_to_line.h"
#include "main_form.h"
#include "memo_edit.h"
#include "settings_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kRuns = fullOrQuick(5, 1);
const qsizetype kMegabyte = 1024 * 1024;
const qsizetype kSmall = fullOrQuick(kMegabyte, kMegabyte / 16);
const qsizetype kLarge = fullOrQuick(10 * kMegabyte, kMegabyte / 16 * 10);
// Figures below this count as this in the ratio of the two sizes.
constexpr double kShortestMs = 1.0;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_large_commands: %s\n", what);
    std::exit(1);
}

// Printing goes into a PDF file, "Gehe zu Zeile" is answered with the line
// asked for, and every other question with its first button.
class AnsweringQuestions : public ModalQuestions {
public:
    BoxAnswer messageBox(QWidget*, const MessageBoxRequest& request) override {
        last = request.text;
        return request.buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Yes;
    }
    std::optional<QString> fileDialog(QWidget*, const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<QFont> fontDialog(QWidget*, const QFont&) override { return std::nullopt; }
    int execDialog(QDialog* dialog) override {
        auto* goTo = qobject_cast<GoToLineDialog*>(dialog);
        if (!goTo)
            return QDialog::Rejected;
        goTo->lineEdit()->setText(QString::number(line));
        return QDialog::Accepted;
    }
    bool printDialog(QWidget*, QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    bool printSetupDialog(QWidget*, QPrinter&) override { return false; }

    QString last;
    QString pdf;
    int line = 1;
};

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double seconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The median of the runs of the work, each after its set-up.
double medianOf(int runs, const std::function<void()>& setUp, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        setUp();
        times.push_back(seconds(work));
    }
    return median(times);
}

void key(QWidget* target, int code, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void closeUnchanged(TMainForm& main) {
    if (TForm1* document = main.CurrentDocument()) {
        document->Memo1->document()->setModified(false);
        document->close();
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MemoEdit* memoOf(TMainForm& main) {
    return main.CurrentDocument()->Memo1;
}

// Undoes what the command did, so that every run starts from the page.
void undoAll(MemoEdit* memo) {
    while (memo->document()->isUndoAvailable())
        memo->undo();
}

const char* const kFigures[] = {
    "print into a PDF file",
    "Gehe zu Zeile, a line near the end",
    "Balken at the start",
    "Balken in the middle",
    "Balken at the end",
    "\"</\" completed at the end (closing tags)",
    "Enter at the end (auto-indent)",
    "caret into a tag name at the end, marked",
    "reload as windows-1252",
    "reload as UTF-8",
    "reload as UTF-16LE",
    "reload as Shift_JIS",
    "save in UTF-16LE",
    "open from the recent files",
    "preview (save, browser started)",
    "Rechtschreibung prüfen",
    "find in files, one hit (worker)",
    "find in files, every cell word (worker)",
};

using Figures = std::map<std::string, double>;

Figures measure(TMainForm& main, AnsweringQuestions& questions, qsizetype size,
                const QString& folder) {
    Figures figures;
    QString page = generated_page::page(size);
    if (page.size() % 2 != 0)
        page += ' ';
    const QString path = QDir(folder).filePath(QString("seite-%1.htm").arg(size));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(page.toLatin1());
    }
    if (!main.openFile(path))
        fail("the page did not open");
    MemoEdit* memo = memoOf(main);
    memo->setFocus();
    const int lines = memo->document()->blockCount();
    questions.pdf = QDir(folder).filePath("seite.pdf");
    int figure = 0;

    figures[kFigures[figure++]] = medianOf(
        fullOrQuick(3, 1), [&] { QFile::remove(questions.pdf); }, [&] { main.FilePrint(); });
    if (QFileInfo(questions.pdf).size() < size / 20)
        fail("the PDF file is missing or too small");

    questions.line = lines - 5;
    figures[kFigures[figure++]] = medianOf(
        kRuns, [&] { memo->setSel(0, 0); },
        [&] { main.findChild<QAction*>("GoToLine1")->trigger(); });
    if (memo->textCursor().blockNumber() != lines - 6)
        fail("Gehe zu Zeile did not reach its line");

    // "<BR>" near the start, the middle and the end of the page.
    const qsizetype places[] = {page.indexOf("<BR>"), page.indexOf("<BR>", page.size() / 2),
                                page.lastIndexOf("<BR>")};
    for (const qsizetype place : places) {
        figures[kFigures[figure++]] = medianOf(
            kRuns, [&] { undoAll(memo); memo->setSel(place, 0); },
            [&] { main.findChild<QAction*>("Balken1")->trigger(); });
        if (memo->text().mid(place, 4) != "<HR>")
            fail("Balken did not insert its element");
    }
    undoAll(memo);

    main.TabbedNotebookDlg->switchBox(Switch::CloseTags)->setChecked(true);
    main.TabbedNotebookDlg->switchBox(Switch::AutoIndent)->setChecked(true);
    const qsizetype bodyEnd = page.lastIndexOf("</BODY>");
    figures[kFigures[figure++]] = medianOf(
        kRuns,
        [&] {
            undoAll(memo);
            memo->setSel(bodyEnd, 0);
            key(memo, Qt::Key_Less, "<");
        },
        [&] { key(memo, Qt::Key_Slash, "/"); });
    if (memo->text().mid(bodyEnd, 7) != "</BODY>")
        fail("the end tag was not completed");
    const qsizetype indented = page.lastIndexOf("if (a < 3");
    figures[kFigures[figure++]] = medianOf(
        kRuns, [&] { undoAll(memo); memo->setSel(indented, 0); key(memo, Qt::Key_Space, " "); },
        [&] { key(memo, Qt::Key_Return, "\r"); });
    undoAll(memo);
    const qsizetype tagName = page.lastIndexOf("<TD align") + 2;
    figures[kFigures[figure++]] = medianOf(
        kRuns, [&] { memo->setSel(0, 0); QApplication::processEvents(); },
        [&] {
            memo->setSel(tagName, 0);
            QApplication::processEvents();
        });
    if (memo->extraSelections().size() < 2)
        fail("the tag at the caret and its partner were not marked");
    main.TabbedNotebookDlg->switchBox(Switch::CloseTags)->setChecked(false);
    main.TabbedNotebookDlg->switchBox(Switch::AutoIndent)->setChecked(false);

    auto* encodings = main.findChild<EncodingMenu*>();
    // The page is ASCII: the same text in every encoding but UTF-16LE, where
    // its line breaks are those of the characters its bytes make.
    const QString asUtf16 = MemoEdit::toCrLf(MemoEdit::toInternalLineBreaks(QString::fromUtf16(
        reinterpret_cast<const char16_t*>(page.toLatin1().constData()), page.size() / 2)));
    for (const char* encoding : {"windows-1252", "UTF-8", "UTF-16LE", "Shift_JIS"}) {
        figures[kFigures[figure++]] = medianOf(
            kRuns, [] {}, [&] { encodings->reloadAs(encoding); });
        const bool utf16 = QByteArray(encoding) == "UTF-16LE";
        if (main.CurrentDocument()->document()->encoding().name != encoding ||
            memoOf(main)->text() != (utf16 ? asUtf16 : page))
            fail("the reload did not read the page in its encoding");
    }

    memo = memoOf(main);
    const QString utf16 = QDir(folder).filePath(QString("seite-%1-utf16.htm").arg(size));
    QFile::copy(path, utf16);
    main.openFile(utf16);
    figures[kFigures[figure++]] = medianOf(
        kRuns,
        [&] {
            encodings->saveAs({"UTF-16LE", true});
            memoOf(main)->document()->setModified(true);
        },
        [&] { main.FileSave(); });
    if (QFileInfo(utf16).size() < 2 * page.size())
        fail("the page was not saved in UTF-16");
    closeUnchanged(main);
    closeUnchanged(main);

    main.openFile(path);
    closeUnchanged(main);
    // The page opened last is the first of the list.
    figures[kFigures[figure++]] = medianOf(
        kRuns, [&] { closeUnchanged(main); },
        [&] {
            main.findChild<QAction*>("RecentFile1")->trigger();
            memoOf(main)->viewport()->repaint();
        });
    if (!main.CurrentDocument() || memoOf(main)->document()->characterCount() < size / 2)
        fail("the recent file did not open");

    main.settings().setBrowserPath("/bin/true");
    figures[kFigures[figure++]] = medianOf(
        kRuns, [&] { memoOf(main)->document()->setModified(true); },
        [&] { main.Dokumentvorschau1Click(); });

    // The page's words in the German dictionary; the warning about a
    // missing one ends the benchmark.
    questions.last.clear();
    figures[kFigures[figure++]] = medianOf(
        fullOrQuick(3, 1), [] {}, [&] { main.findChild<QAction*>("Rechtschreibungprfen1")->trigger(); });
    if (!questions.last.isEmpty())
        fail(qPrintable(questions.last));
    closeUnchanged(main);

    // The folder holds this page alone (the pages of other sizes elsewhere).
    QDir(folder).mkdir(QString::number(size));
    const QString alone = QDir(folder).filePath(QString("%1/seite.htm").arg(size));
    QFile::copy(path, alone);
    const std::atomic<bool> cancel = false;
    // The title once; the cell word ten times in every section of about 1 KB.
    const std::pair<const char*, qsizetype> searches[] = {
        {"Handbuch", 1}, {generated_page::kCellWord, size / 1024 * 5}};
    for (const auto& [text, leastHits] : searches) {
        const FolderQuery query{.text = text, .folder = QFileInfo(alone).path(),
                                .patterns = filePatterns(kDefaultFilePatterns)};
        qsizetype hits = 0;
        figures[kFigures[figure++]] = medianOf(
            kRuns, [] {}, [&] { hits = searchFolder(query, cancel).hits.size(); });
        if (hits < leastHits)
            fail("find in files missed hits");
    }
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    BenchEditor editor(argc, argv);
    AnsweringQuestions questions;
    ModalQuestions::install(&questions);
    announceQuickRun("bench_large_commands");
    TMainForm& main = editor.main();
    main.TabbedNotebookDlg->switchBox(Switch::LargeDocuments)->setChecked(true);
    main.resize(1000, 760);
    QTemporaryDir folder;

    const Figures small = measure(main, questions, kSmall, folder.path());
    const Figures large = measure(main, questions, kLarge, folder.path());
    std::printf("bench_large_commands: generated pages of %lld and %lld bytes, medians of %d "
                "runs (printing: %d)\n",
                static_cast<long long>(kSmall), static_cast<long long>(kLarge), kRuns,
                fullOrQuick(3, 1));
    std::printf("  %-46s %10s %10s %7s\n", "", "1 MB", "10 MB", "ratio");
    std::printf("  (a figure below %.0f ms counts as %.0f ms in the ratio)\n", kShortestMs,
                kShortestMs);
    bool allMet = true;
    for (const char* what : kFigures) {
        const double one = small.at(what) * 1e3;
        const double ten = large.at(what) * 1e3;
        const double ratio = std::max(ten, kShortestMs) / std::max(one, kShortestMs);
        allMet = allMet && ratio <= 12;
        std::printf("  %-46s %7.1f ms %7.1f ms %7.2f  %s\n", what, one, ten, ratio,
                    aimVerdict(ratio <= 12));
    }
    std::printf("bench_large_commands: %s\n",
                benchQuick() ? "quick run, no aim judged"
                             : allMet ? "every cost grows linearly" : "some grow FASTER");
    return 0;
}
