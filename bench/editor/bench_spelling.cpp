// Spelling while one types, on a German page as large as a document can be
// (32 KB): the whole page checked from scratch (a new checker, the
// dictionaries loaded, no word known yet) until every misspelling is
// underlined, and a letter typed into a word until its underline is right;
// each beside the same work with checking off, medians of several runs.
// Aims: the page within 50 ms, a keystroke within 2 ms.
//
// Then a 1 MB page of the same text in a document with "Große Dokumente
// erlauben" on, checked in the checking thread while letters are typed into
// it: the time until the megabyte is underlined, the longest keystroke and
// the longest pause of the event loop meanwhile, beside the same with
// checking off.

#include "bench_editor.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "page_words.h"
#include "settings.h"
#include "spell_checker.h"
#include "spelling_underline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kRuns = fullOrQuick(11, 2);
const int kKeystrokes = fullOrQuick(41, 3);
const qsizetype kLargeSize = fullOrQuick<qsizetype>(1 << 20, 64 << 10);

// German text of this program's own, with entities as the palette writes
// them and a misspelling in some paragraphs.
const char* const kParagraphs[] = {
    "Unser Verein wurde vor vielen Jahren von einigen Freunden gegr&uuml;ndet, die gemeinsam "
    "singen wollten. Heute treffen sich jeden Donnerstag mehr als drei&szlig;ig S&auml;ngerinnen "
    "und S&auml;nger im Gemeindehaus, um neue Lieder einzu&uuml;ben.",
    "Im Fr&uuml;hjahr f&auml;hrt der ganze Chor f&uuml;r ein Wochenende in die Berge. Dort wird "
    "nicht nur geprobt, sondern auch gewandert, gekocht und bis sp&auml;t in die Nacht erz&auml;hlt.",
    "Wer Freude an der Musik hat, ist bei uns herzlich willkommen. Noten lesen zu k&ouml;nnen "
    "ist keine Bedingung; wichtiger sind ein gutes Geh&ouml;r und die Lust, regelm&auml;&szlig;ig "
    "zu den Proben zu kommen.",
    "Das n&auml;chste Konzert findet am ersten Sonntag im Dezember in der Stadtkirche statt. Der "
    "Eintritt ist frei, um eine Spende f&uuml;r die Renovierung der Orgel wird gebeten.",
    "Die Kinder- und Jugendgruppe probt mittwochs am fr&uuml;hen Nachmittag. Sie wird von einer "
    "Musiklehrerin geleitet, die auch Stimmbildung und Gitarrenunterricht anbietet.",
    "Neben dem Singen pflegen wir die Geselligkeit: Nach jeder Probe sitzen viele noch zusammen, "
    "und im Sommer feiern wir ein gro&szlig;es Fest im Garten unseres Vorsitzenden.",
    "Unsere Mitgliedsbeitr&auml;ge sind niedrig gehalten, damit niemand aus finanziellen Gr&uuml;nden "
    "fernbleiben muss. Sch&uuml;ler, Studenten und Rentner zahlen den halben Betrag.",
    "Fragen zur Mitgliedschaft beantwortet gerne unser Schriftf&uuml;hrer. Er ist telefonisch "
    "am Abend erreichbar oder schreibt Ihnen eine Nachricht, wenn Sie ihm Ihre Adresse geben.",
};
const char* const kMisspellings[] = {"Konzzert", "imer", "Gesangverien", "Probbe", "Vorsttand"};
// Word parts that make compound nouns, so that the page is not the same few
// words over and over.
const char* const kStems[] = {"Haus", "Garten", "Kirche", "Schule", "Wasser", "Feuer", "Licht",
                              "Stadt", "Wald", "Berg", "Musik", "Lied", "Buch", "Tisch", "Fenster",
                              "Winter", "Sommer", "Kinder", "Bahn", "Markt"};
const char* const kEnds[] = {"tür", "weg", "fest", "platz", "lampe", "karte", "bank", "zeit",
                             "stunde", "gruppe", "leiter", "raum", "schild", "plan", "haus"};

// A page of about "size" characters: a head, then sections of headings,
// paragraphs, pictures with alt texts and links, up to the size.
QString germanPage(qsizetype size) {
    const QString head = "<HTML LANG=\"de\">\r\n<HEAD>\r\n<TITLE>Gesangverein Harmonie</TITLE>\r\n"
                         "<STYLE>\r\nP { margin: 0 }\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
    const QString tail = "</BODY>\r\n</HTML>";
    QString page = head;
    int compound = 0;
    for (int section = 0;; ++section) {
        QString part = QString("<H2>Abschnitt %1</H2>\r\n").arg(section + 1);
        for (int i = 0; i < 3; ++i) {
            const char* paragraph = kParagraphs[(section * 3 + i) % std::size(kParagraphs)];
            part += QString("<P>%1").arg(QString::fromUtf8(paragraph));
            if ((section + i) % 4 == 0)
                part += QString(" Das %1 ist neu.").arg(kMisspellings[section % std::size(kMisspellings)]);
            QStringList compounds;
            for (int c = 0; c < 4; ++c, ++compound)
                compounds.append(QString::fromUtf8(kStems[compound % std::size(kStems)]) +
                                 QString::fromUtf8(kEnds[(compound / std::size(kStems)) % std::size(kEnds)]));
            part += " Siehe auch: " + compounds.join(", ") + ".</P>\r\n";
        }
        part += "<IMG SRC=\"bild.jpg\" ALT=\"Der Chor bei der Probe\" WIDTH=200>\r\n"
                "<A HREF=\"http://www.harmonie-verein.de/termine.htm\" TITLE=\"Alle Termine\">Termine</A>"
                "<!-- Abschnitt zu Ende -->\r\n";
        if (page.size() + part.size() + tail.size() > size)
            break;
        page += part;
    }
    return page + tail;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool upToDate(MemoEdit* memo) {
    const SpellingUnderline* underline = SpellingUnderline::of(memo);
    return !underline || underline->isUpToDate();
}

// Runs the event loop until the underline belongs to the text; false after
// ten seconds.
bool waitForUnderline(MemoEdit* memo) {
    QElapsedTimer waited;
    waited.start();
    while (!upToDate(memo)) {
        if (waited.elapsed() > 10000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
    }
    QApplication::processEvents(); // what the last marks drew
    return true;
}

void closeUnchanged(TForm1* document) {
    document->Memo1->document()->setModified(false);
    document->close();
    QApplication::processEvents();
}

void typeLetter(MemoEdit* memo, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(memo, &press);
}

struct Measures {
    double page = 0;      // the page set into a new document until checked
    double keystroke = 0; // a letter typed into a word until its underline is right
    qsizetype marks = 0;  // underlined words of the page
    bool right = true;    // the word typed into was underlined, and no longer after
};

Measures measure(TMainForm& main, const QString& page, bool checking) {
    main.settings().setOn(Switch::SpellAsYouType, checking);
    Measures m;
    std::vector<double> pages;
    for (int run = 0; run < kRuns; ++run) {
        // From scratch: a new checker with its dictionaries loaded, no word known.
        useDictionaryFolders(SpellChecker::systemDictionaryFolders());
        sharedSpellChecker()->hasDictionary("de");
        main.FileNew();
        TForm1* document = main.CurrentDocument();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        document->Memo1->setText(page);
        if (!waitForUnderline(document->Memo1))
            m.right = false;
        pages.push_back(timer.nsecsElapsed() / 1e6);
        if (run + 1 < kRuns)
            closeUnchanged(document);
    }
    MemoEdit* memo = main.CurrentDocument()->Memo1;
    const SpellingUnderline* underline = SpellingUnderline::of(memo);
    m.marks = checking ? underline->words().size() : 0;
    // "Donnerstag" in the middle of the page becomes "Donnerxstag" and back.
    const QString text = memo->document()->toRawText();
    const qsizetype word = text.indexOf("Donnerstag", text.size() / 2);
    std::vector<double> keystrokes;
    for (int key = 0; key < kKeystrokes; ++key) {
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(static_cast<int>(word + 6));
        memo->setTextCursor(cursor);
        QElapsedTimer timer;
        timer.start();
        typeLetter(memo, Qt::Key_X, "x");
        if (!waitForUnderline(memo))
            m.right = false;
        keystrokes.push_back(timer.nsecsElapsed() / 1e6);
        if (checking && !underline->wordAt(static_cast<int>(word + 3)))
            m.right = false;
        typeLetter(memo, Qt::Key_Backspace, QString());
        if (!waitForUnderline(memo) || (checking && underline->wordAt(static_cast<int>(word + 3))))
            m.right = false;
    }
    m.page = median(pages);
    m.keystroke = median(keystrokes);
    closeUnchanged(main.CurrentDocument());
    return m;
}

struct LargeMeasures {
    qsizetype size = 0;
    double longestKeystroke = 0; // GUI time of one inserted letter
    double longestPause = 0;     // between two ticks of a 1 ms timer while checking
    double checked = 0;          // from putting the page in until it is all checked
    qsizetype marks = 0;
};

LargeMeasures measureLarge(TMainForm& main, const QString& page, bool checking) {
    main.settings().setOn(Switch::SpellAsYouType, checking);
    main.settings().setOn(Switch::LargeDocuments, true);
    LargeMeasures m;
    m.size = page.size();
    main.FileNew();
    MemoEdit* memo = main.CurrentDocument()->Memo1;
    QApplication::processEvents();
    if (!memo->setText(page)) {
        std::fprintf(stderr, "bench_spelling: the large page does not fit\n");
        std::exit(1);
    }

    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticks;
    QElapsedTimer checked;
    checked.start();
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        m.longestPause = std::max(m.longestPause, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    ticks.start();
    waitForUnderline(memo);
    m.checked = checked.nsecsElapsed() / 1e6;
    QTextCursor cursor(memo->document());
    cursor.setPosition(memo->document()->characterCount() / 2);
    memo->setTextCursor(cursor);
    QElapsedTimer typing;
    typing.start();
    const int letters = fullOrQuick(100, 10);
    for (int i = 0; i < letters; ++i) {
        QElapsedTimer one;
        one.start();
        typeLetter(memo, Qt::Key_X, "x");
        m.longestKeystroke = std::max(m.longestKeystroke, one.nsecsElapsed() / 1e6);
        // Letters 20 ms apart, the event loop running between them.
        while (typing.elapsed() < 20 * (i + 1))
            QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    waitForUnderline(memo);
    ticks.stop();
    m.marks = checking ? SpellingUnderline::of(memo)->words().size() : 0;
    closeUnchanged(main.CurrentDocument());
    return m;
}

// The core alone, no window: words found and checked with a new checker.
double coreFromScratch(const QString& page, qsizetype& words) {
    SpellChecker checker;
    checker.hasDictionary("de");
    QElapsedTimer timer;
    timer.start();
    const QList<PageWord> found = pageWords(page);
    checker.misspelled(found);
    words = found.size();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    BenchEditor editor(argc, argv);
    announceQuickRun("bench_spelling");
    if (!sharedSpellChecker()->hasDictionary("de")) {
        std::fprintf(stderr, "bench_spelling: no German dictionary (hunspell-de-de)\n");
        return 1;
    }
    TMainForm* main = &editor.main();
    const QString page = germanPage(fullOrQuick<qsizetype>(MemoEdit::MaxBytes - 200, 4000));

    qsizetype words = 0;
    std::vector<double> cores;
    for (int run = 0; run < kRuns; ++run)
        cores.push_back(coreFromScratch(page, words));
    const Measures on = measure(*main, page, true);
    const Measures off = measure(*main, page, false);

    std::printf("bench_spelling: German page of %lld characters, %lld words, %lld underlined; "
                "medians of %d runs, %d keystrokes\n",
                static_cast<long long>(page.size()), static_cast<long long>(words),
                static_cast<long long>(on.marks), kRuns, kKeystrokes);
    std::printf("bench_spelling: %-44s %7.2f ms checking, %7.2f ms without (aim <= 50 ms: %s)\n",
                "the page from scratch until underlined", on.page, off.page,
                aimVerdict(on.page <= 50));
    std::printf("bench_spelling: %-44s %7.2f ms (words found and checked, no window)\n",
                "  of it the words alone", median(cores));
    std::printf("bench_spelling: %-44s %7.2f ms checking, %7.2f ms without (aim <= 2 ms: %s)\n",
                "a letter in a word until its underline", on.keystroke, off.keystroke,
                aimVerdict(on.keystroke <= 2));
    if (!on.right || !off.right) {
        std::printf("bench_spelling: FAILED: an underline was wrong or did not come\n");
        return 1;
    }

    QString large;
    while (large.size() < kLargeSize)
        large += page;
    const LargeMeasures big = measureLarge(*main, large, true);
    const LargeMeasures plain = measureLarge(*main, large, false);
    std::printf("bench_spelling: %lld characters with large documents on, %lld underlined:\n",
                static_cast<long long>(big.size), static_cast<long long>(big.marks));
    std::printf("bench_spelling: %-44s %7.2f ms checking, %7.2f ms without\n",
                "  longest letter typed while checking", big.longestKeystroke,
                plain.longestKeystroke);
    std::printf("bench_spelling: %-44s %7.2f ms checking, %7.2f ms without\n",
                "  longest pause of the event loop", big.longestPause, plain.longestPause);
    std::printf("bench_spelling: %-44s %7.2f ms (in the checking thread)\n",
                "  the page put in until all underlined", big.checked);
    return 0;
}
