// The tip of the day and the clock of the status line.

#include "main_form.h"
#include "timing.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdlib>
#include <map>

namespace {

// The tips, numbered from 1, as the program has always worded them.
const char* const kTips[] = {
    "Benutzen Sie den Dialog \"Einstellungen\", um die Oberfläche von Tagwright Ihren "
    "persönliche Bedürfnissen anzupassen. So können Sie z.B. den \"Flitz\" auschalten, oder ein "
    "Template festlegen.",
    "Die Onlinehilfe hält zu all Ihren Fragen immer die passende Antwort bereit. Klicken Sie auf "
    "das Fragezeichen um eine Übersicht der Themen zu erhalten.",
    "Wollen Sie Sonderzeichen wie ÄÖÜ o.\"&\" verwenden? - Benutzen Sie die Funktion "
    "\"Sonderzeichen\", damit die Zeichen auch auf internationalen Rechnern korrekt erscheinen. ",
    "Benutzen Sie die PromptURL Technik um immer sofort beim Einfügen eines Links oder einer "
    "Adressse das URL zu definieren.",
    "Sie kennen sich nicht mit HTML aus? - Kein Problem. Der Homepage Assistent hilft Ihnen Ihre "
    "persönliche Homepage auch ohne große HTML Kentnisse zu erzeugen.",
    "Benutzen Sie die Speedbar, um die gängisten Tags einzufügen. - So brauchen Sie nicht immer "
    "das Menü \"Elemente\" zu betätigen. - Das spart Zeit!",
    "Suchen Sie etwas bestimmtes?  - Benutzen Sie die Schlüsselwortsensitive Hilfefunktion aus "
    "dem Menü \"Hilfe\".",
};
constexpr int kTipCount = std::size(kTips);

// A whole number from 0 to range - 1 from the run's seeded generator, each
// equally likely.
int randomBelow(int range) {
    const int limit = RAND_MAX - (RAND_MAX % range + 1) % range;
    int value = 0;
    do
        value = std::rand();
    while (value > limit);
    return value % range;
}

} // namespace

void TMainForm::buildTipsAndClock() {
    // The tip can be selected with mouse and keys, and the selection stays
    // visible when the panel loses the focus.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colours = Memo1->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    Memo1->setPalette(colours);

    clockFormat_ = ClockFormat::fromEnvironment();
    fitClockField();
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(editorTiming().clockTickMs);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1->start();
}

void TMainForm::Tipszeigen1Click() {
    if (Tipszeigen1->isChecked()) {
        Tipszeigen1->setChecked(false);
        Memo1->hide();
        return;
    }
    Tipszeigen1->setChecked(true);
    Memo1->setPlainText(kTips[randomBelow(kTipCount)]);
    Memo1->show();
}

// The clock field keeps its width, at least as wide as the locale's longest
// clock text needs, so no text of that locale is cut. Its width follows
// from the text's advance (the field adds the same frame and margins to
// each), so the field itself measures one text of each advance that comes
// within a pixel of the widest.
void TMainForm::fitClockField() {
    const QFontMetricsF metrics(Panel4->font());
    std::map<qreal, QString> widestByAdvance;
    for (const QString& text : clockFormat_.longestTexts())
        widestByAdvance.try_emplace(metrics.horizontalAdvance(text), text);
    const qreal widest = widestByAdvance.rbegin()->first;
    const QString shown = Panel4->text();
    int width = Panel4->minimumWidth();
    for (auto it = widestByAdvance.lower_bound(widest - 1); it != widestByAdvance.end(); ++it) {
        Panel4->setText(it->second);
        width = std::max(width, Panel4->sizeHint().width());
    }
    Panel4->setText(shown);
    Panel4->setFixedWidth(width);
}

void TMainForm::Timer1Timer() {
    Panel4->setText(clockFormat_.text(QDateTime::currentDateTime()));
}
