// How fast a document window shows its largest page highlighted, how long a
// keystroke in the middle of it takes until the page is highlighted again,
// and how long "Seite prüfen" takes on it; each beside the same work with
// highlighting off, medians of several runs. Aims: the whole page under
// 30 ms, a keystroke under 5 ms, the check under 100 ms.

#include "bench_editor.h"
#include "document_form.h"
#include "html_highlighter.h"
#include "main_form.h"
#include "memo_edit.h"
#include "page_check.h"
#include "settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kRuns = fullOrQuick(15, 2);
const int kKeystrokes = fullOrQuick(51, 3);

// A page as this editor writes them, as large as a document can be.
QString largestPage() {
    const QString head =
        "<HTML>\r\n<HEAD>\r\n<TITLE>Testseite </TITLE>\r\n"
        "<STYLE>\r\nP { margin: 0 }\r\nH1 { color: navy }\r\n</STYLE>\r\n"
        "<SCRIPT language=\"JavaScript\">\r\nfunction an(x) { return x < 3 && x > 0; }\r\n"
        "</SCRIPT>\r\n</HEAD>\r\n\r\n<BODY bgcolor=#FFFFFF>\r\n";
    const QString tail = "\r\n</BODY>\r\n</HTML>";
    const QString section =
        "<H2>Abschnitt </H2>\r\n"
        "<P>Ein Absatz mit <B>fettem </B> und <I>kursivem </I> Text, &auml;, &lt und &#228;.\r\n"
        "<A href=\"seite.htm#anker\" target=_top>Verweis </A> <IMG src=\"bild.gif\" "
        "alt=\"Bild\" width=32 height=32 border=0>\r\n"
        "<!-- ein Kommentar\r\n   &uuml;ber zwei Zeilen -->\r\n"
        "<UL type=square>\r\n<LI>eins\r\n<LI>zwei\r\n</UL>\r\n"
        "<TABLE border=2>\r\n<TR><TD>a</TD><TD>b</TD></TR>\r\n</TABLE>\r\n"
        "<CENTER><FONT color=#FF0000>rot </FONT></CENTER><BR>\r\n";
    QString page = head;
    while (page.size() + section.size() + tail.size() <= MemoEdit::MaxBytes)
        page += section;
    return page + tail;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void typeKey(MemoEdit* memo, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(memo, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(memo, &release);
}

// One keystroke at the position and its removal; returns the keystroke's
// time.
double keystroke(MemoEdit* memo, int position, int key, const QString& text) {
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(position);
    memo->setTextCursor(cursor);
    const double time = milliseconds([&] { typeKey(memo, key, text); });
    typeKey(memo, Qt::Key_Backspace, QString());
    return time;
}

// Closed as discarded, without the question about unsaved changes.
void closeUnchanged(TForm1* document) {
    document->Memo1->document()->setModified(false);
    document->close();
}

struct Measures {
    double load = 0;       // the page into a new document, shown highlighted
    double full = 0;       // highlighting the whole page again
    double typing = 0;     // one letter in a line of text
    double reopening = 0;  // a quote mark that changes the rest of the page
    double check = 0;      // "Seite prüfen"
    int colouredLines = 0; // lines with highlighting after opening
};

int colouredLines(const QTextDocument* text) {
    int lines = 0;
    for (QTextBlock block = text->firstBlock(); block.isValid(); block = block.next())
        lines += block.layout()->formats().isEmpty() ? 0 : 1;
    return lines;
}

Measures measure(TMainForm& main, const QString& page, bool highlighting) {
    main.TabbedNotebookDlg->switchBox(Switch::Highlight)->setChecked(highlighting);
    Measures m;
    std::vector<double> loads, fulls, checks;
    for (int run = 0; run < kRuns; ++run) {
        main.FileNew();
        TForm1* document = main.CurrentDocument();
        QApplication::processEvents();
        loads.push_back(milliseconds([&] {
            document->Memo1->setText(page);
            QApplication::processEvents();
        }));
        m.colouredLines = colouredLines(document->Memo1->document());
        auto* highlighter = document->Memo1->findChild<HtmlHighlighter*>();
        fulls.push_back(milliseconds([&] { highlighter->rehighlight(); }));
        checks.push_back(milliseconds([&] { checkPage(document->Memo1->text()); }));
        if (run + 1 < kRuns) {
            closeUnchanged(document);
            QApplication::processEvents();
        }
    }
    MemoEdit* memo = main.CurrentDocument()->Memo1;
    const QTextDocument* text = memo->document();
    const QTextBlock middle = text->findBlock(text->characterCount() / 2);
    // In the text of a paragraph line, and just after an attribute's "=".
    QTextBlock paragraph = middle;
    while (!paragraph.text().startsWith("<P>"))
        paragraph = paragraph.next();
    QTextBlock image = middle;
    while (!image.text().contains("width="))
        image = image.next();
    std::vector<double> typing, reopening;
    for (int key = 0; key < kKeystrokes; ++key) {
        typing.push_back(keystroke(memo, paragraph.position() + 12, Qt::Key_X, "x"));
        reopening.push_back(
            keystroke(memo, image.position() + static_cast<int>(image.text().indexOf("width=")) + 6,
                      Qt::Key_QuoteDbl, "\""));
    }
    m.load = median(loads);
    m.full = median(fulls);
    m.typing = median(typing);
    m.reopening = median(reopening);
    m.check = median(checks);
    closeUnchanged(main.CurrentDocument());
    QApplication::processEvents();
    return m;
}

} // namespace

int main(int argc, char* argv[]) {
    BenchEditor editor(argc, argv);
    announceQuickRun("bench_highlighting");
    TMainForm* main = &editor.main();

    const QString page = largestPage();
    const Measures on = measure(*main, page, true);
    const Measures off = measure(*main, page, false);
    const auto row = [](const char* what, double withHighlighting, double without,
                        const char* aim) {
        std::printf("bench_highlighting: %-48s %7.2f ms highlighted, %7.2f ms without (%s)\n", what,
                    withHighlighting, without, aim);
    };
    std::printf("bench_highlighting: page of %lld bytes, %lld lines (%d coloured when "
                "highlighted, %d without); medians of %d runs, %d keystrokes\n",
                static_cast<long long>(page.size()), static_cast<long long>(page.count('\n') + 1),
                on.colouredLines, off.colouredLines, kRuns, kKeystrokes);
    row("highlighting the whole page", on.full, off.full, "aim < 30 ms");
    row("opening the page in a document", on.load, off.load, "shown for comparison");
    row("a letter typed in the middle", on.typing, off.typing, "aim < 5 ms");
    row("a quote typed in the middle (lines after change)", on.reopening, off.reopening,
        "shown for comparison");
    row("Seite prüfen", on.check, off.check, "aim < 100 ms");
    return 0;
}
