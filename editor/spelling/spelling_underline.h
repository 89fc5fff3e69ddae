#pragma once
// Misspelled words of a document underlined in red while one types. The
// words are checked in a thread of their own, the lines on screen first; the
// underline is drawn with the highlighting and never touches the text, its
// undo history or its changed state.

#include "page_words.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTextBlock>
#include <QTextLayout>
#include <atomic>
#include <memory>

class HtmlHighlighter;
class MemoEdit;
class Settings;
class SpellChecker;
class SpellingWorker;

// The checker that every document shares, with the system's dictionaries
// unless useDictionaryFolders() named others.
std::shared_ptr<SpellChecker> sharedSpellChecker();
void useDictionaryFolders(const QStringList& folders);

// What the thread found in one version of the text: the misspelled words
// between from and to.
struct SpellingMarks {
    quint64 revision = 0;
    qsizetype from = 0;
    qsizetype to = 0;
    QList<PageWord> words;
    bool complete = false; // the whole text is checked
};
Q_DECLARE_METATYPE(SpellingMarks)

class SpellingUnderline : public QObject {
    Q_OBJECT
public:
    SpellingUnderline(MemoEdit* memo, HtmlHighlighter* highlighter);
    ~SpellingUnderline() override;

    // The memo's underline; null when it has none.
    static SpellingUnderline* of(const MemoEdit* memo);
    // The underlines of every document.
    static QList<SpellingUnderline*> all();

    void setActive(bool active);
    bool isActive() const { return active_; }

    // The underlined words, at positions of the memo's document.
    const QList<PageWord>& words() const { return words_; }
    // The underlined word at a position of the memo's document, if any.
    const PageWord* wordAt(int position) const;
    // Whether the underline belongs to the text as it is now, wholly checked.
    bool isUpToDate() const;

    // Checks the whole text again, as after a word was accepted.
    void recheck();

signals:
    // New marks are drawn.
    void marksShown();

private:
    void textChanged(int position, int removed, int added);
    void schedule();
    void post();
    void show(const SpellingMarks& marks);
    void redrawLinesOf(const QList<PageWord>& words, bool all);
    void redrawLinesOnScreen();
    std::pair<QTextBlock, QTextBlock> linesOnScreen() const;
    QList<QTextLayout::FormatRange> rangesIn(const QTextBlock& line) const;

    QPointer<MemoEdit> memo_;
    QPointer<HtmlHighlighter> highlighter_;
    std::shared_ptr<std::atomic<quint64>> latest_;
    SpellingWorker* worker_ = nullptr;
    quint64 revision_ = 0;
    quint64 shownRevision_ = 0;
    bool complete_ = false;
    bool posted_ = false;
    bool active_ = false;
    QList<PageWord> words_;
    QList<int> editedLines_;
    QSet<int> pendingLines_; // to be drawn again once on screen
};

// Gives the document's text control its underline, switched on and off
// with the settings from now on.
void underlineMisspellings(MemoEdit* memo, const Settings& settings);
