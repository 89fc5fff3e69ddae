/*
 * Shows a menu for the misspelled word under a right click and carries out what is picked in it.
 * An event filter on the memo's viewport asks the memo's SpellingUnderline for the word; without
 * one the click goes on to the control as usual. A suggestion goes through replaceWord, while
 * ignoring or adding a word changes the shared checker and then has the documents checked again.
 */
#include "spelling_menu.h"

#include "memo_edit.h"
#include "modal_questions.h"
#include "spell_checker.h"
#include "spelling_underline.h"
#include "word_writing.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>

namespace {

constexpr int kMostSuggestions = 8;

// Shows the menu of the underlined word under a right click.
class SuggestionsOnRightClick : public QObject {
public:
    explicit SuggestionsOnRightClick(MemoEdit* memo) : QObject(memo), memo_(memo) {
        // A scroll area gets its mouse and menu events at the viewport, so the filter sits there
        // and not on the memo. The memo as parent deletes the filter.
        memo->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ContextMenu || watched != memo_->viewport())
            return false;
        auto* click = static_cast<QContextMenuEvent*>(event);
        const SpellingUnderline* underline = SpellingUnderline::of(memo_);
        const PageWord* word =
            underline ? underline->wordAt(memo_->cursorForPosition(click->pos()).position()) : nullptr;
        if (!word)
            return false;
        // The word points into the underline's list and holds until the marks next change. The
        // menu's actions therefore capture copies of it.
        QMenu* menu = spellingMenu(memo_, *word, memo_);
        // popup() returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(click->globalPos());
        return true;
    }

private:
    MemoEdit* memo_;
};

void recheckEveryDocument() {
    for (SpellingUnderline* underline : SpellingUnderline::all())
        underline->recheck();
}

} // namespace

bool replaceWord(MemoEdit* memo, const PageWord& word, const QString& suggestion) {
    // The written form is read before the insertion replaces it. The word's start and end must
    // still fit the text as it is now.
    const QString written = memo->document()->toRawText().mid(word.start, word.end - word.start);
    QTextCursor cursor(memo->document());
    cursor.setPosition(static_cast<int>(word.start));
    cursor.setPosition(static_cast<int>(word.end), QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    return memo->insertInPlaceOfSelection(writtenLike(suggestion, written));
}

QMenu* spellingMenu(MemoEdit* memo, const PageWord& word, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("SpellingMenu");
    const std::shared_ptr<SpellChecker> checker = sharedSpellChecker();
    const QStringList suggestions = checker->suggestions(word, kMostSuggestions);
    for (const QString& suggestion : suggestions) {
        QAction* use = menu->addAction(suggestion);
        use->setObjectName("Suggestion");
        QObject::connect(use, &QAction::triggered, memo,
                         [memo, word, suggestion] { replaceWord(memo, word, suggestion); });
    }
    if (suggestions.isEmpty())
        menu->addAction("(keine Vorschläge)")->setEnabled(false);
    menu->addSeparator();
    QAction* ignore = menu->addAction("Ignorieren");
    ignore->setObjectName("IgnoreWord");
    QObject::connect(ignore, &QAction::triggered, memo, [checker, word] {
        checker->ignore(word.word);
        recheckEveryDocument();
    });
    QAction* add = menu->addAction("Zum Wörterbuch hinzufügen");
    add->setObjectName("AddWord");
    // The captured pointer keeps this checker alive while the menu is open, even if
    // useDictionaryFolders() puts another in its place.
    QObject::connect(add, &QAction::triggered, memo, [memo, checker, word] {
        if (!checker->addToPersonalList(word.word))
            ModalQuestions::current().messageBox(
                memo, {"Warnung",
                       QString("Das Wort „%1“ konnte nicht in das Wörterbuch %2 geschrieben werden.")
                           .arg(word.word, SpellChecker::personalListPath()),
                       BoxIcon::Exclamation});
        recheckEveryDocument();
    });
    menu->addSeparator();
    QMenu* standard = memo->createStandardContextMenu();
    // The actions belong to the standard menu, so it has to live as long as this one. Its window
    // flags are passed on because setParent() would otherwise reset them.
    standard->setParent(menu, standard->windowFlags());
    menu->addActions(standard->actions());
    return menu;
}

void offerSuggestions(MemoEdit* memo) {
    new SuggestionsOnRightClick(memo);
}
