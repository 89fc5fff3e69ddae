// Large documents ("Große Dokumente erlauben" on): a generated page of 1 MB
// and of 10 MB, each command timed on both, medians printed beside the aims
// (at 10 MB) and the 10 MB figure divided by the 1 MB one (aim: at most 12,
// that is, growing linearly):
//   - opening, up to the first screen painted and highlighted: 0.3 s;
//   - a keystroke in the middle until its line is highlighted again: 5 ms;
//   - Ctrl+End and painting the last screen: 50 ms;
//   - "&Nächstes Suchen" from the top to a hit at the end: 50 ms;
//   - replace-all with 100 000 hits: 1 s, one undo step, the undo and the
//     redo 0.5 s each (each up to the window painted after it);
//   - saving: 0.2 s; a recovery snapshot blocking the window: 5 ms (the
//     longest turn of the event loop it takes, up to its copy of the text);
//   - resident memory with the page open above the idle editor's: 4 times
//     the file's size (40 MB);
//   - editing here and there (the document's window narrower and wider
//     again, scrolling to a few places, making a line the widest and
//     shortening it, a line end above it and typing in the line then at its
//     number, joining it to the line above): the slowest keystroke (or new
//     width) 5 ms, and the resident memory afterwards above the idle
//     editor's 40 MB;
//   - the longest the window is held in the moments after a large edit
//     (the undo of a replace-all), while the editor does its idle work:
//     5 ms.

#include "bench_editor.h"
#include "document_form.h"
#include "generated_page.h"
#include "main_form.h"
#include "memo_edit.h"
#include "recovery.h"
#include "search_dialogs.h"
#include "settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Takes the editor through a fixed series of commands on a small page and one ten times as large,
// and judges both the absolute times and their growth. main() calls measure() once for each size;
// it returns raw seconds and bytes under the names in kFigures, which main() scales and sets
// against the aims. The steps in measure() share one open document and depend on their order: the
// page must be back to its original text after the keystrokes and after each undo, because later
// checks compare with it. A wrong result ends the program with an error, a missed aim is only
// printed.
const int kRuns = fullOrQuick(5, 1);
const int kKeystrokes = fullOrQuick(21, 3);
const qsizetype kMegabyte = 1024 * 1024;
// 1 MiB, or 64 KiB in the quick form.
const qsizetype kSmall = fullOrQuick(kMegabyte, kMegabyte / 16);
// Ten times kSmall in both forms (640 KiB in the quick one), since the printed ratio is read as
// growth over a factor of ten.
const qsizetype kLarge = fullOrQuick(10 * kMegabyte, kMegabyte / 16 * 10);
// A word that stands only in the last line of the page.
const char kLastWord[] = "Schlusswort";

// Every question is answered with its first button; a benchmark never waits.
class AnsweringQuestions : public ModalQuestions {
public:
    BoxAnswer messageBox(QWidget*, const MessageBoxRequest& request) override {
        ++boxes;
        last = request.text;
        // Where the box offers No, the answer is No, otherwise Ok. The count and the text are kept
        // so that measure() can tell that a search brought up its box.
        return request.buttons == BoxButtons::YesNo || request.buttons == BoxButtons::YesNoCancel
                   ? BoxAnswer::No
                   : BoxAnswer::Ok;
    }
    std::optional<QString> fileDialog(QWidget*, const FileDialogRequest&) override {
        // No value means that no file was chosen; likewise for the font below.
        return std::nullopt;
    }
    std::optional<QFont> fontDialog(QWidget*, const QFont&) override { return std::nullopt; }
    int execDialog(QDialog*) override { return 0; }
    bool printDialog(QWidget*, QPrinter&) override { return false; }
    bool printSetupDialog(QWidget*, QPrinter&) override { return false; }

    int boxes = 0;
    QString last;
};

// Takes a copy, so the caller's list keeps its order. The list must not be empty; with 21 times
// the element at index 10 is returned, the true middle.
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

// The longest the window's thread is held by work begun with start and done
// in turns of the event loop while underWay holds: start itself or the
// longest of those turns.
double longestHold(const std::function<void()>& start, const std::function<bool()>& underWay) {
    double longest = seconds(start);
    while (underWay())
        longest = std::max(longest, seconds([] {
                               QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                           }));
    return longest;
}

// Reads the VmRSS line, which Linux gives in kB: "VmRSS:  2048 kB" becomes 2048 * 1024 = 2097152
// bytes. Returns -1 if the file or the line is not there.
qint64 residentBytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // A file of /proc tells no size: read it whole.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

void key(MemoEdit* memo, int code, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    // sendEvent returns only when the editor has handled the key, so a timing around this call
    // covers the whole handling.
    QApplication::sendEvent(memo, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QApplication::sendEvent(memo, &release);
}

// Paints what the window shows now, as the next frame would.
void paint(MemoEdit* memo) {
    // repaint() paints before it returns; update() would only queue the painting and leave it out
    // of the measured time.
    memo->viewport()->repaint();
}

// What a command left for the next turn of the event loop (laying out,
// the scroll bars), and the window painted after it: until then the user
// waits for the command too.
void settle(MemoEdit* memo) {
    QApplication::processEvents();
    paint(memo);
}

// Whether every line on screen has its colours.
bool screenHighlighted(MemoEdit* memo) {
    const QTextCursor top = memo->cursorForPosition(QPoint(0, 0));
    const QTextCursor bottom = memo->cursorForPosition(QPoint(0, memo->viewport()->height() - 1));
    for (QTextBlock block = top.block(); block.isValid(); block = block.next()) {
        if (!block.text().isEmpty() && block.layout()->formats().isEmpty())
            return false;
        if (block == bottom.block())
            break;
    }
    return true;
}

// Lets the editor run its idle work (colouring, handing back memory).
void waitIdle() {
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The longest turn of the event loop while the editor does its idle work
// for as long as waitIdle gives it, once what the last command left to do
// (painting, laying out) is done.
double longestIdleTurn() {
    QApplication::processEvents();
    QElapsedTimer idle;
    idle.start();
    double longest = 0;
    while (idle.elapsed() < 1500)
        longest = std::max(longest, seconds([] { QApplication::processEvents(); }));
    return longest;
}

void closeUnchanged(TMainForm& main) {
    if (TForm1* document = main.CurrentDocument()) {
        // Cleared before closing, so that close() finds no unsaved changes to ask about.
        document->Memo1->document()->setModified(false);
        document->close();
    }
    QApplication::processEvents();
    // processEvents() called outside an event loop leaves deleteLater() deletions pending. They
    // are carried out here, so that a closed document does not linger in the memory figure.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Figure {
    const char* what;
    double aim; // at 10 MB, in the unit printed
    const char* unit;
    double scale; // seconds to the unit
};

const Figure kFigures[] = {
    {"open, first screen painted and highlighted", 300, "ms", 1e3},
    {"keystroke in the middle, line highlighted", 5, "ms", 1e3},
    {"Ctrl+End, last screen painted", 50, "ms", 1e3},
    {"Nächstes Suchen, top to a hit at the end", 50, "ms", 1e3},
    {"replace-all (one undo step)", 1000, "ms", 1e3},
    {"undo of the replace-all", 500, "ms", 1e3},
    {"save", 200, "ms", 1e3},
    {"recovery snapshot, window blocked", 5, "ms", 1e3},
    {"resident memory above the idle editor's", 40, "MB", 1.0 / kMegabyte},
    {"editing here and there, slowest keystroke", 5, "ms", 1e3},
    {"editing here and there, memory above idle", 40, "MB", 1.0 / kMegabyte},
    {"redo of the replace-all", 500, "ms", 1e3},
    {"longest hold of the window after a large edit", 5, "ms", 1e3},
};

using Figures = std::map<std::string, double>;

// How wide the widest line of the block is, as laid out.
qreal laidOutWidth(const QTextBlock& block) {
    qreal width = 0;
    for (int i = 0; i < block.layout()->lineCount(); ++i)
        width = std::max(width, block.layout()->lineAt(i).naturalTextWidth());
    return width;
}

// The line on screen that is widest as laid out.
QTextBlock widestLineOnScreen(MemoEdit* memo) {
    const QTextBlock last =
        memo->cursorForPosition(QPoint(0, memo->viewport()->height() - 1)).block();
    QTextBlock widest;
    for (QTextBlock block = memo->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        if (!widest.isValid() || laidOutWidth(block) > laidOutWidth(widest))
            widest = block;
        if (block == last)
            break;
    }
    return widest;
}

void putCaret(MemoEdit* memo, int blockNumber, QTextCursor::MoveOperation where) {
    QTextCursor cursor(memo->document()->findBlockByNumber(blockNumber));
    cursor.movePosition(where);
    memo->setTextCursor(cursor);
}

// Edits here and there in the page as a user would, each keystroke painted:
// the slowest of them (or of the window's two new widths). Every edit is
// undone afterwards.
double editHereAndThere(MemoEdit* memo) {
    const int undoSteps = memo->document()->availableUndoSteps();
    double slowest = 0;
    const auto stroke = [&](int code, const QString& text = {}) {
        slowest = std::max(slowest, seconds([&] {
                               key(memo, code, Qt::NoModifier, text);
                               paint(memo);
                           }));
    };
    // The document's window made narrower and wider again.
    QWidget* window = memo->parentWidget();
    for (const int width : {window->width() - 100, window->width()}) {
        slowest = std::max(slowest, seconds([&] {
                               window->resize(width, window->height());
                               paint(memo);
                           }));
    }
    const int blocks = memo->document()->blockCount();
    const int places[] = {0, blocks / 4, blocks / 2, blocks * 3 / 4, blocks - 1};
    for (const int place : places) {
        putCaret(memo, place, QTextCursor::StartOfBlock);
        paint(memo);
    }
    for (const int place : places) {
        putCaret(memo, place, QTextCursor::StartOfBlock);
        paint(memo);
        const int widest = widestLineOnScreen(memo).blockNumber();
        // The widest line on screen gets much wider, then is typed over.
        putCaret(memo, widest, QTextCursor::EndOfBlock);
        memo->insertInPlaceOfSelection(QString(1000, 'w'));
        stroke(Qt::Key_W, "w");
        QTextCursor line = memo->textCursor();
        line.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        memo->setTextCursor(line);
        stroke(Qt::Key_X, "x");
        // A line end above it, then typing in the line now at its number.
        putCaret(memo, std::max(0, widest - 1), QTextCursor::StartOfBlock);
        stroke(Qt::Key_Return);
        putCaret(memo, widest, QTextCursor::EndOfBlock);
        stroke(Qt::Key_X, "x");
        // It joins the line above, then typing in the line now after it.
        putCaret(memo, widest + 1, QTextCursor::StartOfBlock);
        stroke(Qt::Key_Backspace);
        putCaret(memo, widest + 1, QTextCursor::EndOfBlock);
        stroke(Qt::Key_X, "x");
        QApplication::processEvents();
    }
    while (memo->document()->availableUndoSteps() > undoSteps)
        memo->undo();
    return slowest;
}

Figures measure(TMainForm& main, AnsweringQuestions& questions, qsizetype size,
                const QString& folder) {
    Figures figures;
    const QString page = generated_page::page(size).chopped(QString("</HTML>\r\n").size()) +
                         kLastWord + "</HTML>\r\n";
    const QString path = QDir(folder).filePath(QString("seite-%1.htm").arg(size));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(page.toLatin1());
    }
    // The idle figure is taken with the free pages of the heap handed back
    // to the system, so that what an earlier round left free does not count
    // against this one.
    malloc_trim(0);
    const qint64 idle = residentBytes();

    std::vector<double> opens;
    bool highlighted = true;
    for (int run = 0; run < kRuns; ++run) {
        if (run > 0)
            closeUnchanged(main);
        opens.push_back(seconds([&] {
            main.openFile(path);
            paint(main.CurrentDocument()->Memo1);
        }));
        highlighted = highlighted && screenHighlighted(main.CurrentDocument()->Memo1);
    }
    figures[kFigures[0].what] = median(opens);
    // The page open and the editor idle for a while, as a user would see it.
    waitIdle();
    figures[kFigures[8].what] = double(residentBytes() - idle);

    TForm1* window = main.CurrentDocument();
    MemoEdit* memo = window->Memo1;
    memo->setFocus();
    figures[kFigures[9].what] = editHereAndThere(memo);
    waitIdle();
    figures[kFigures[10].what] = double(residentBytes() - idle);
    if (memo->text() != page) {
        std::fprintf(stderr, "bench_large_documents: editing here and there was not undone\n");
        std::exit(1);
    }
    const qsizetype middle = page.indexOf("<P>Ein Absatz", page.size() / 2) + 20;
    std::vector<double> keystrokes;
    for (int i = 0; i < kKeystrokes; ++i) {
        memo->setSel(middle, 0);
        keystrokes.push_back(seconds([&] {
            key(memo, Qt::Key_X, Qt::NoModifier, "x");
            paint(memo);
        }));
        key(memo, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::processEvents();
    }
    figures[kFigures[1].what] = median(keystrokes);

    std::vector<double> ends;
    for (int run = 0; run < kRuns * 3; ++run) {
        key(memo, Qt::Key_Home, Qt::ControlModifier);
        paint(memo);
        QApplication::processEvents();
        ends.push_back(seconds([&] {
            key(memo, Qt::Key_End, Qt::ControlModifier);
            paint(memo);
        }));
        highlighted = highlighted && screenHighlighted(memo);
    }
    figures[kFigures[2].what] = median(ends);

    main.FindDialog1->FindEdit->setText(kLastWord);
    std::vector<double> finds;
    for (int run = 0; run < kRuns * 3; ++run) {
        memo->setSel(0, 0);
        const int before = questions.boxes;
        finds.push_back(seconds([&] { main.FindNext1Click(); }));
        if (questions.boxes != before + 1 || memo->selText() != kLastWord) {
            std::fprintf(stderr, "bench_large_documents: F3 did not find the last word (%s)\n",
                         qPrintable(questions.last));
            std::exit(1);
        }
    }
    figures[kFigures[3].what] = median(finds);

    main.ReplaceDialog1->FindEdit->setText(generated_page::kCellWord);
    main.ReplaceDialog1->ReplaceEdit->setText("Feld");
    std::vector<double> replaces, undos, redos, afterwards;
    const qsizetype hits = generated_page::cellCount(page);
    for (int run = 0; run < kRuns; ++run) {
        memo->setSel(0, 0);
        replaces.push_back(seconds([&] {
            main.Replace(true);
            settle(memo);
        }));
        if (memo->document()->availableUndoSteps() < 1 ||
            memo->byteLength() != page.size() - hits) {
            std::fprintf(stderr, "bench_large_documents: replace-all went wrong\n");
            std::exit(1);
        }
        const QString replaced = memo->text();
        undos.push_back(seconds([&] {
            memo->undo();
            settle(memo);
        }));
        if (memo->text() != page) {
            std::fprintf(stderr, "bench_large_documents: one undo did not take the "
                                 "replace-all back\n");
            std::exit(1);
        }
        redos.push_back(seconds([&] {
            memo->redo();
            settle(memo);
        }));
        if (memo->text() != replaced) {
            std::fprintf(stderr, "bench_large_documents: one redo did not make the "
                                 "replace-all again\n");
            std::exit(1);
        }
        memo->undo();
        afterwards.push_back(longestIdleTurn());
    }
    figures[kFigures[4].what] = median(replaces);
    figures[kFigures[5].what] = median(undos);
    figures[kFigures[11].what] = median(redos);
    figures[kFigures[12].what] = median(afterwards);

    key(memo, Qt::Key_Home, Qt::ControlModifier);
    key(memo, Qt::Key_X, Qt::NoModifier, "x");
    std::vector<double> saves, snapshots;
    for (int run = 0; run < kRuns; ++run) {
        memo->document()->setModified(true);
        saves.push_back(seconds([&] { main.FileSave(); }));
        memo->document()->setModified(true);
        // The copy of the text is taken in parts, in turns of the event loop:
        // the longest of them is what the window waits for.
        snapshots.push_back(longestHold([&] { main.recovery()->snapshotNow(window); },
                                        [&] { return main.recovery()->snapshotsUnderWay(); }));
        // Whatever the snapshot left to do is done before the next round.
        QApplication::processEvents();
    }
    figures[kFigures[6].what] = median(saves);
    figures[kFigures[7].what] = median(snapshots);

    if (!highlighted) {
        std::fprintf(stderr, "bench_large_documents: a screen was painted without colours\n");
        std::exit(1);
    }
    closeUnchanged(main);
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    BenchEditor editor(argc, argv);
    AnsweringQuestions questions;
    ModalQuestions::install(&questions);
    announceQuickRun("bench_large_documents");
    TMainForm& main = editor.main();
    main.TabbedNotebookDlg->switchBox(Switch::LargeDocuments)->setChecked(true);
    main.resize(1000, 760);
    QTemporaryDir folder;

    const Figures small = measure(main, questions, kSmall, folder.path());
    const Figures large = measure(main, questions, kLarge, folder.path());
    std::printf("bench_large_documents: generated pages of %lld and %lld bytes, medians of %d "
                "runs (%d keystrokes)\n",
                static_cast<long long>(kSmall), static_cast<long long>(kLarge), kRuns, kKeystrokes);
    std::printf("  %-46s %10s %10s %12s %7s\n", "", "1 MB", "10 MB", "aim (10 MB)", "ratio");
    bool allMet = true;
    for (const Figure& figure : kFigures) {
        const double one = small.at(figure.what) * figure.scale;
        const double ten = large.at(figure.what) * figure.scale;
        const double ratio = one > 0 ? ten / one : 0;
        const bool met = ten <= figure.aim && ratio <= 12;
        allMet = allMet && met;
        std::printf("  %-46s %8.2f %-2s %7.2f %-2s %7.0f %-3s %7.2f  %s\n", figure.what, one,
                    figure.unit, ten, figure.unit, figure.aim, figure.unit, ratio, aimVerdict(met));
    }
    std::printf("bench_large_documents: %s\n", benchQuick() ? "quick run, no aim judged"
                                               : allMet     ? "every aim met"
                                                            : "some aims MISSED");
    return 0;
}
