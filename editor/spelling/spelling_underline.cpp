/*
 * Underlines misspelled words while the user types, with the checking done in a low-priority
 * thread. An edit moves the present marks at once and schedules a post, which sends a copy of the
 * text and its revision number to the worker. The marks come back through a queued signal, and
 * show takes them only if that revision is still the current one; the highlighter then asks
 * rangesIn for the marks of each line it draws. Both sides share an atomic with the latest
 * revision, which lets the worker give up outdated text early.
 */
#include "spelling_underline.h"

#include "html_highlighter.h"
#include "memo_edit.h"
#include "settings.h"
#include "spell_checker.h"
#include "spelling_menu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// Below this many words the whole text is checked before anything is shown.
constexpr qsizetype kWordsWithoutPreview = 4000;
// Between two looks whether the text has changed meanwhile.
constexpr qsizetype kWordsPerLook = 1024;

// Guards the pointer below, which is read from the checking thread and can be replaced by
// useDictionaryFolders.
QMutex sharedMutex;
std::shared_ptr<SpellChecker> shared;

// The first call makes the thread, and later calls return the same one. The post routine runs when
// the application object is destroyed.
QThread* checkingThread() {
    static QThread* thread = [] {
        auto* made = new QThread;
        made->setObjectName("Rechtschreibung");
        made->start(QThread::LowPriority);
        qAddPostRoutine([] {
            QThread* running = checkingThread();
            // A dictionary still being loaded (a page opened just before
            // the end) is not waited for.
            if (SpellChecker::leaveLoadingBehind())
                return;
            // The event loop ends only after the check in hand has returned, so the wait can last
            // that long.
            running->quit();
            running->wait();
        });
        return made;
    }();
    return thread;
}

QList<SpellingUnderline*>& underlines() {
    static QList<SpellingUnderline*> made;
    return made;
}

// The marks in one list and not in the other; both are in the order of
// the text.
QList<PageWord> marksChanged(const QList<PageWord>& before, const QList<PageWord>& after) {
    // Merges both lists by start position. With 3-7 and 10-14 before, and 3-7, 10-15 and 20-24
    // after, 3-7 is skipped, 10-14 and 10-15 are both added because their ends differ, and 20-24
    // is added as new.
    QList<PageWord> changed;
    auto old = before.cbegin();
    auto now = after.cbegin();
    while (old != before.cend() || now != after.cend()) {
        if (now == after.cend() || (old != before.cend() && old->start < now->start)) {
            changed.append(*old++);
        } else if (old == before.cend() || now->start < old->start) {
            changed.append(*now++);
        } else {
            if (old->end != now->end) {
                changed.append(*old);
                changed.append(*now);
            }
            ++old;
            ++now;
        }
    }
    return changed;
}

} // namespace

std::shared_ptr<SpellChecker> sharedSpellChecker() {
    const QMutexLocker lock(&sharedMutex);
    if (!shared)
        shared = std::make_shared<SpellChecker>();
    return shared;
}

// Whoever still holds the former checker keeps it alive; the worker fetches the new one at its
// next check. Nothing is rechecked here, so marks already shown stay until an edit or a recheck.
void useDictionaryFolders(const QStringList& folders) {
    const QMutexLocker lock(&sharedMutex);
    shared = std::make_shared<SpellChecker>(folders);
}

// One version of the text to check; the words between firstFrom and
// firstTo are on screen.
struct SpellingJob {
    quint64 revision = 0;
    QString text;
    qsizetype firstFrom = 0;
    qsizetype firstTo = 0;
};

// Lives in the checking thread; leaves a version alone as soon as a newer
// one waits.
class SpellingWorker : public QObject {
    Q_OBJECT
public:
    explicit SpellingWorker(std::shared_ptr<std::atomic<quint64>> latest) : latest_(std::move(latest)) {}

    void check(const SpellingJob& job) {
        // Jobs wait in the thread's queue, so a newer edit may have overtaken this one before its
        // words are even read.
        if (stale(job))
            return;
        const std::shared_ptr<SpellChecker> checker = sharedSpellChecker();
        const QList<PageWord>& words = reader_.read(job.text);
        if (words.size() > kWordsWithoutPreview) {
            // Words cut by an edge of the screen range belong to the preview. With a range from
            // 100 to 200, a word at 95-103 is taken, one ending at 100 is not, and neither is one
            // starting at 200.
            const auto first = std::lower_bound(
                words.cbegin(), words.cend(), job.firstFrom,
                [](const PageWord& word, qsizetype at) { return word.end <= at; });
            const auto last = std::lower_bound(
                first, words.cend(), job.firstTo,
                [](const PageWord& word, qsizetype at) { return word.start < at; });
            emit checked({job.revision, job.firstFrom, job.firstTo,
                          checker->misspelled(words, first - words.cbegin(), last - words.cbegin()),
                          false});
        }
        SpellingMarks all{job.revision, 0, job.text.size(), {}, true};
        for (qsizetype from = 0; from < words.size(); from += kWordsPerLook) {
            // Leaving here emits nothing, so a half-checked text is never passed off as complete.
            // A text of 3000 words is checked in three steps, from 0, 1024 and 2048.
            if (stale(job))
                return;
            all.words.append(checker->misspelled(words, from, from + kWordsPerLook));
        }
        emit checked(all);
    }

signals:
    void checked(const SpellingMarks& marks);

private:
    bool stale(const SpellingJob& job) const { return latest_->load() != job.revision; }

    // Shared ownership, because the underline can be destroyed while a check is still running
    // here.
    std::shared_ptr<std::atomic<quint64>> latest_;
    PageWordReader reader_; // the words of the last version, read again where it changed
};

SpellingUnderline::SpellingUnderline(MemoEdit* memo, HtmlHighlighter* highlighter)
    : QObject(memo), memo_(memo), highlighter_(highlighter),
      latest_(std::make_shared<std::atomic<quint64>>(0)) {
    setObjectName("SpellingUnderline");
    // A queued signal stores a copy of its argument, for which Qt must know the type.
    qRegisterMetaType<SpellingMarks>();
    // Made without a parent, since Qt does not move an object with a parent to another thread.
    worker_ = new SpellingWorker(latest_);
    worker_->moveToThread(checkingThread());
    connect(worker_, &SpellingWorker::checked, this, &SpellingUnderline::show, Qt::QueuedConnection);
    connect(memo->document(), &QTextDocument::contentsChange, this, &SpellingUnderline::textChanged);
    highlighter->setOverlay(this, [this](const QTextBlock& line) { return rangesIn(line); });
    // Lines off screen are drawn again when they come on screen.
    connect(memo, &QPlainTextEdit::updateRequest, this, &SpellingUnderline::redrawLinesOnScreen,
            Qt::QueuedConnection);
    underlines().append(this);
}

SpellingUnderline::~SpellingUnderline() {
    underlines().removeOne(this);
    // A revision that counting up does not reach, so running and waiting jobs find themselves
    // stale.
    latest_->store(~quint64(0));
    // The deletion happens in the checking thread, after the check in hand and the jobs queued
    // before it.
    worker_->deleteLater();
}

// Relies on the object name set in the constructor and on the memo being the direct parent.
SpellingUnderline* SpellingUnderline::of(const MemoEdit* memo) {
    return memo ? memo->findChild<SpellingUnderline*>("SpellingUnderline", Qt::FindDirectChildrenOnly)
                : nullptr;
}

QList<SpellingUnderline*> SpellingUnderline::all() {
    return underlines();
}

void SpellingUnderline::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    if (active_) {
        recheck();
        return;
    }
    // Raising the revision stops a running check and keeps results already on their way from being
    // accepted, even if checking is switched on again before they arrive.
    latest_->store(++revision_);
    const QList<PageWord> shown = std::exchange(words_, {});
    // Lines off screen are redrawn now as well, rather than left in pendingLines_.
    redrawLinesOf(shown, true);
    emit marksShown();
}

// The end counts as part of the word, so 10-14 is found from 10 through 14, also with the cursor
// right behind it. The pointer leads into words_ and holds only until the next edit or result.
const PageWord* SpellingUnderline::wordAt(int position) const {
    for (const PageWord& word : words_)
        if (word.start <= position && position <= word.end)
            return &word;
    return nullptr;
}

// A preview does not count, as it leaves complete_ false. An inactive underline has nothing to
// wait for.
bool SpellingUnderline::isUpToDate() const {
    return !active_ || (complete_ && shownRevision_ == revision_ && !posted_);
}

void SpellingUnderline::recheck() {
    schedule();
}

void SpellingUnderline::textChanged(int position, int removed, int added) {
    if (!active_ || !memo_)
        return;
    // Marks before the edit stay, those it touched go, those after it move.
    const qsizetype shift = added - removed;
    // For an edit at 10 that removes 2 characters and adds 5, the shift is 3: a mark at 4-10
    // stays, one at 11-15 goes, and one at 12-16 becomes 15-19.
    auto touched = std::lower_bound(words_.begin(), words_.end(), position,
                                    [](const PageWord& word, qsizetype at) { return word.end <= at; });
    auto after = std::lower_bound(touched, words_.end(), position + removed,
                                  [](const PageWord& word, qsizetype at) { return word.start < at; });
    const qsizetype moved = words_.erase(touched, after) - words_.begin();
    for (qsizetype i = moved; i < words_.size(); ++i) {
        words_[i].start += shift;
        words_[i].end += shift;
    }
    QTextDocument* document = memo_->document();
    const int first = document->findBlock(position).blockNumber();
    // A position past the end gives an invalid block with the number -1; the maximum below then
    // still records the first line.
    const int last = document->findBlock(position + added).blockNumber();
    for (int line = first; line <= std::max(first, last); ++line)
        editedLines_.append(line);
    schedule();
}

void SpellingUnderline::schedule() {
    if (!active_)
        return;
    // Each change raises the revision, but only one post is pending at a time. Three edits in one
    // turn of the event loop thus raise it by three and send a single text.
    latest_->store(++revision_);
    complete_ = false;
    if (posted_)
        return;
    posted_ = true;
    QTimer::singleShot(0, this, &SpellingUnderline::post);
}

void SpellingUnderline::post() {
    // Cleared before anything else, so that the next edit can schedule a post again.
    posted_ = false;
    if (!active_ || !memo_)
        return;
    SpellingJob job;
    job.revision = revision_;
    // The worker gets its own copy and never touches the document, which belongs to the window's
    // thread. Raw text has one character for each document position, so word offsets serve as
    // positions without conversion.
    job.text = memo_->document()->toRawText();
    const auto [top, bottom] = linesOnScreen();
    job.firstFrom = top.position();
    job.firstTo = bottom.position() + bottom.length();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, job] { worker->check(job); }, Qt::QueuedConnection);
}

std::pair<QTextBlock, QTextBlock> SpellingUnderline::linesOnScreen() const {
    const QWidget* screen = memo_->viewport();
    return {memo_->cursorForPosition(QPoint(0, 0)).block(),
            memo_->cursorForPosition(QPoint(screen->width(), screen->height())).block()};
}

void SpellingUnderline::show(const SpellingMarks& marks) {
    if (marks.revision != revision_ || !active_ || !memo_)
        return;
    QList<PageWord> shown;
    if (!marks.complete) {
        // A preview replaces only the marks that overlap its range. For 100 to 200, a mark at
        // 90-100 stays and one at 95-103 gives way to the new result.
        for (const PageWord& word : std::as_const(words_))
            if (word.end <= marks.from || word.start >= marks.to)
                shown.append(word);
        shown.append(marks.words);
        // The binary searches in textChanged and rangesIn, and the merge in marksChanged, need the
        // marks in text order.
        std::sort(shown.begin(), shown.end(),
                  [](const PageWord& a, const PageWord& b) { return a.start < b.start; });
    } else {
        shown = marks.words;
    }
    const QList<PageWord> changed = marksChanged(words_, shown);
    words_ = shown;
    shownRevision_ = marks.revision;
    complete_ = marks.complete;
    // Edited lines are redrawn even if the comparison finds no change there: textChanged has
    // already dropped the marks it touched from words_, so their disappearance does not show up in
    // changed.
    for (int line : std::exchange(editedLines_, {}))
        pendingLines_.insert(line);
    redrawLinesOf(changed, false);
    emit marksShown();
}

// The lines on screen at once, the others when they come on screen.
void SpellingUnderline::redrawLinesOf(const QList<PageWord>& words, bool all) {
    if (!memo_ || !highlighter_)
        return;
    QTextDocument* document = memo_->document();
    for (const PageWord& word : words) {
        const int first = document->findBlock(static_cast<int>(word.start)).blockNumber();
        const int last = document->findBlock(static_cast<int>(word.end)).blockNumber();
        for (int line = first; line <= last; ++line)
            pendingLines_.insert(line);
    }
    // Lines left over from earlier calls are considered too, so an empty word list still draws
    // those that have come into view.
    const auto [topLine, bottomLine] = linesOnScreen();
    const int top = topLine.blockNumber();
    const int bottom = bottomLine.blockNumber();
    for (auto line = pendingLines_.begin(); line != pendingLines_.end();) {
        if (all || (*line >= top && *line <= bottom)) {
            highlighter_->redraw(document->findBlockByNumber(*line));
            line = pendingLines_.erase(line);
        } else {
            ++line;
        }
    }
}

// Runs through a queued connection, after the update that asked for it. Such requests come often,
// even for a blinking cursor, so the usual case ends at this test.
void SpellingUnderline::redrawLinesOnScreen() {
    if (!pendingLines_.isEmpty())
        redrawLinesOf({}, false);
}

QList<QTextLayout::FormatRange> SpellingUnderline::rangesIn(const QTextBlock& line) const {
    QList<QTextLayout::FormatRange> ranges;
    if (!active_ || words_.isEmpty())
        return ranges;
    static const QTextCharFormat underline = [] {
        QTextCharFormat format;
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(QColor(0xD0, 0x00, 0x00));
        return format;
    }();
    const qsizetype start = line.position();
    const qsizetype end = start + line.length();
    auto word = std::lower_bound(words_.begin(), words_.end(), start,
                                 [](const PageWord& w, qsizetype at) { return w.end <= at; });
    for (; word != words_.end() && word->start < end; ++word) {
        // A mark is clipped to the line and counted from its start. In a line from 100 to 121, a
        // word at 95-103 gives offset 0 and length 3.
        const qsizetype from = std::max(word->start, start);
        const qsizetype to = std::min(word->end, end);
        if (from < to)
            ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), underline});
    }
    return ranges;
}

// Without a highlighter nothing could draw the marks, so none is set up. The memo owns the
// underline, and the settings are held by reference and must outlive it.
void underlineMisspellings(MemoEdit* memo, const Settings& settings) {
    auto* highlighter = memo->findChild<HtmlHighlighter*>();
    if (!highlighter)
        return;
    auto* underline = new SpellingUnderline(memo, highlighter);
    // A large text is not checked as one types: each change would hand the
    // whole text over and move every word's mark.
    const auto follow = [underline, highlighter, &settings] {
        underline->setActive(settings.isOn(Switch::SpellAsYouType) &&
                             !highlighter->isLargeText());
    };
    // Takes over the present state at once; the connections below only react to later changes.
    follow();
    offerSuggestions(memo);
    QObject::connect(&settings, &Settings::changed, underline, follow);
    // A new text can change whether the highlighter counts it as large, so the choice is made
    // again.
    QObject::connect(memo, &MemoEdit::aboutToSetText, underline, follow);
}

#include "spelling_underline.moc"
