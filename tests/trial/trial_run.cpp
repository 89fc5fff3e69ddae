// One run of the trial: the operations applied to the editor's real main
// window and to a plain model of every open document, compared after each.

#include "trial.h"
#include "trial_model.h"

#include "document_form.h"
#include "encoding_menu.h"
#include "file_text.h"
#include "main_form.h"
#include "memo_edit.h"
#include "scripted_questions.h"
#include "search_dialogs.h"
#include "settings.h"
#include "short_timing.h"
#include "startup.h"

#include "character_palette_dialog.h"
#include "homepage_wizard.h"
#include "spin_edit.h"
#include "table_builder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <optional>

namespace {

// Every warning Qt or the editor prints is a fault of the step that made it.
QStringList* g_warnings = nullptr;

// Qt's message handler for the length of a run. Debug and info messages are dropped; what passes
// the exceptions below goes into runTrial's list and fails the step.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The offscreen platform says this of what it cannot do with windows
    // (raise, size hints); it is about the platform, not the editor.
    if (message.startsWith("This plugin does not support"))
        return;
    // Qt's text shaping says this when no installed font has the tables a
    // script needs (a page reopened in another encoding may show any
    // script); it is about the machine's fonts, not the editor.
    if (message.trimmed().startsWith("OpenType support missing for"))
        return;
    // Without a list no run is going on that could fail, so the message is only printed.
    if (g_warnings)
        g_warnings->append(message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The characters code page 1252 holds besides 0-127 and 160-255.
const QString kCp1252High = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");

// The code points 0x80 to 0x9F are control characters in Unicode, not the signs code page 1252 has
// at those bytes, so they count as not held. The test against 0xFFFF comes before the QChar, which
// has room for 16 bits only.
bool inCp1252(char32_t c) {
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c <= 0xFFFF && kCp1252High.contains(QChar(c)));
}

// True for UTF-16 as well as UTF-8, so a caller that treats the two differently must ask for
// UTF-16 first.
bool isUnicode(const TextEncoding& encoding) {
    return encoding.name.startsWith("UTF-");
}

// Whether a file in the encoding holds the character. Code page 1252 and
// Unicode are the trial's own; for the others it takes the editor's word
// (their tables are Qt's and ICU's, under the labels browsers use).
bool holds(const TextEncoding& encoding, char32_t c) {
    if (isUnicode(encoding))
        return true;
    if (encoding == TextEncoding::Cp1252)
        return inCp1252(c);
    return canEncode(c, encoding);
}

// The text a file in the encoding gives back: what it cannot hold is
// written as a numeric character reference.
QString throughEncoding(const QString& text, const TextEncoding& encoding) {
    if (isUnicode(encoding))
        return text;
    QString out;
    // Goes by code points, so a surrogate pair gives one reference and not two: in code page 1252
    // U+1F600 becomes &#128512; and Ω becomes &#937;.
    for (char32_t c : text.toUcs4())
        out += holds(encoding, c) ? QString::fromUcs4(&c, 1) : QString("&#%1;").arg(quint32(c));
    return out;
}

// The text's length in bytes, which the callers hold against the editor's limit. UTF-16 takes two
// bytes for each code unit, so a surrogate pair counts four.
qsizetype modelBytes(const QString& text, const TextEncoding& encoding) {
    if (encoding.name.startsWith("UTF-16"))
        return text.size() * 2;
    if (isUnicode(encoding))
        return text.toUtf8().size();
    // Once the references are in, each character takes one byte: "aΩ" counts 7, one for the letter
    // and six for &#937;.
    if (encoding == TextEncoding::Cp1252)
        return throughEncoding(text, encoding).size();
    return encodedTextLength(text, encoding);
}

// The upper case the search uses when case does not count.
QChar upper(QChar c) {
    // The letters a to z and à to þ lie 0x20 above their capitals. 0xF7 is the division sign and
    // stays as it is; so does ß, which lies just below the second range.
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return QChar(char16_t(u - 0x20));
    // The capitals of š, œ, ž and ÿ lie elsewhere. A letter of another script, such as ω, comes
    // back unchanged and so matches only itself.
    switch (u) {
    case 0x161: return QChar(char16_t(0x160));
    case 0x153: return QChar(char16_t(0x152));
    case 0x17E: return QChar(char16_t(0x17D));
    case 0xFF: return QChar(char16_t(0x178));
    default: return c;
    }
}

// upper gives one code unit for one, so texts of different lengths can never match.
bool sameIgnoringCase(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// Brings all line ends to LF first and only then to CR LF; in a single pass the LF of a finished
// pair would gain a second CR. "a\rb" gives "a\r\nb".
QString crLf(QString text) {
    text.replace("\r\n", "\n").replace('\r', '\n');
    return text.replace("\n", "\r\n");
}

// Where two texts part: the position and a little of each around it.
QString difference(const QString& actual, const QString& expected) {
    // Stops at the first unequal character, or at the end of the shorter text when the longer one
    // begins with it.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 30);
    return QString("\"...%1...\" where \"...%2...\" was expected (%3 against %4 characters, apart at %5)")
        .arg(actual.mid(from, 80), expected.mid(from, 80))
        .arg(actual.size())
        .arg(expected.size())
        .arg(at);
}

// A state of a document's text: what undo must bring back.
struct State {
    QString text;
    qsizetype start = 0;
    qsizetype length = 0;
    // Where the caret may stand after undoing the step that followed.
    qsizetype undoLow = 0;
    qsizetype undoHigh = 0;
    // The step that followed was typed (Qt joins typing into one undo step).
    bool typed = false;
    // The selection right after the step that followed: where redoing it
    // leaves the caret.
    qsizetype afterStart = 0;
    qsizetype afterLength = 0;
    bool afterKnown = false;
};

struct DocModel {
    TForm1* form = nullptr;
    QString text;
    qsizetype start = 0;
    qsizetype length = 0;
    TextEncoding encoding = TextEncoding::Cp1252;
    QString fileName;
    std::vector<State> undo;
    std::vector<State> redo;
    // How many undo steps the saved (or opened) text lies back, when undo
    // can reach it.
    std::optional<size_t> cleanDepth = 0;

    // An empty cleanDepth equals no number, so the document then counts as changed at any depth.
    // Saved at depth 3, it is changed at 2 and at 4 and unchanged at 3.
    bool modified() const { return cleanDepth != undo.size(); }
};

// Each checked save adds an entry, so one path may stand in the list several times; the last one
// tells what the file holds.
struct SavedFile {
    QString path;
    QString text; // what reopening must show
    TextEncoding encoding;
};

// The folders of the editor's options and crash recovery, the trial's own
// for as long as it lives: a restarted main window reads what the one before
// wrote, and nothing of another run's (nor of the user's) is read.
class OwnFolders {
public:
    OwnFolders() : root_(QDir::tempPath() + "/trial-home-XXXXXX") {
        for (const char* name : kVariables) {
            before_.append(qgetenv(name));
            QDir(root_.path()).mkpath(name);
            qputenv(name, root_.filePath(name).toLocal8Bit());
        }
    }
    ~OwnFolders() {
        for (size_t i = 0; i < std::size(kVariables); ++i)
            qputenv(kVariables[i], before_[qsizetype(i)]);
    }

private:
    static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                                 "XDG_CACHE_HOME"};
    QTemporaryDir root_;
    QList<QByteArray> before_;
};

class Trial {
public:
    explicit Trial(bool verbose) : verbose_(verbose) {
        folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/trial-XXXXXX");
        start();
        main_->settings().setOn(Switch::LinkPrompt, false);
        main_->settings().setOn(Switch::ImagePrompt, false);
    }
    ~Trial() { closeWithoutQuestions(); }

    // Applies one operation; the fault, if any.
    QString step(const Operation& op);
    const QMap<QString, int>& checksRun() const { return checks_; }

private:
    void start();
    void closeWithoutQuestions();
    QString apply(const Operation& op);
    QString check();
    QString checkDocument(const DocModel& doc);

    DocModel* current();
    DocModel* modelOf(TForm1* form);
    void adoptNewDocument();
    void syncFrom(DocModel& doc);
    void recordStep(DocModel& doc, bool typed, qsizetype undoLow, qsizetype undoHigh);
    void noteAfter(DocModel& doc);
    QString replaceSelection(DocModel& doc, const QString& inserted, bool typed);
    QString insertion(DocModel& doc, const std::function<void()>& command);

    QString type(const QString& text);
    void typeCharacter(DocModel& doc, const QString& ch);
    QString typeKey(Qt::Key key, const QString& text);
    QString typeReturn(DocModel& doc);
    QString moveKey(bool right);
    QString erase(bool backwards);
    QString shiftSelect(const Operation& op);
    QString cutOrCopy(const Operation& op);
    QString goToLine(const Operation& op);
    QString caretInTag(const Operation& op);
    QString findInFiles(const Operation& op);
    QString session(const Operation& op);
    QString undo();
    QString redo();
    QString find(const Operation& op, bool again);
    QString replace(const Operation& op, bool all);
    QString save(DocModel& doc);
    QString close(const Operation& op);
    QString reopen(const Operation& op);
    QString readAgainIn(const SavedFile& newest);
    QString wizard(const Operation& op);
    QString saveEncoding(const Operation& op);
    QString table(const Operation& op);
    QString dialogCommand(const char* item, std::function<int(QDialog*)> answer);
    void trigger(const char* item);
    bool chooseInEncodingField(const char* submenu, const TextEncoding& encoding);
    SavedFile newestSave(const QString& path) const;
    bool isOn(Switch which) const { return main_->settings().isOn(which); }
    void count(const QString& check) { ++checks_[check]; }

    // Counts up at each call, so a name is handed out once in a run. close works out the latest
    // name again from files_.
    QString nextFileName() { return folder_->filePath(QString("seite%1.htm").arg(++files_)); }

    bool verbose_;
    OwnFolders ownFolders_;
    std::unique_ptr<QTemporaryDir> folder_;
    ShortTiming timing_;
    ScriptedQuestions questions_;
    std::unique_ptr<TMainForm> main_;
    std::vector<DocModel> docs_;
    std::vector<SavedFile> saved_;
    int files_ = 0;
    // What a new document holds, and its caret, as the first one showed.
    std::optional<State> fresh_;
    QMap<QString, int> checks_;
};

void Trial::start() {
    main_.reset(createEditorWindows());
    main_->show();
    (void)QTest::qWaitForWindowExposed(main_.get());
}

void Trial::closeWithoutQuestions() {
    // Nothing is asked on the way out.
    for (DocModel& doc : docs_)
        doc.form->Memo1->document()->setModified(false);
    main_.reset();
}

DocModel* Trial::modelOf(TForm1* form) {
    for (DocModel& doc : docs_)
        if (doc.form == form)
            return &doc;
    return nullptr;
}

DocModel* Trial::current() {
    return modelOf(main_->CurrentDocument());
}

// Takes the editor's word for text and selection, so the comparison right after it finds no fault
// in them. What can be predicted must be checked before the call, as undo does with the text and
// the caret.
void Trial::syncFrom(DocModel& doc) {
    doc.text = doc.form->Memo1->text();
    doc.start = doc.form->Memo1->selStart();
    doc.length = doc.form->Memo1->selLength();
}

void Trial::adoptNewDocument() {
    DocModel doc;
    doc.form = main_->CurrentDocument();
    syncFrom(doc);
    doc.encoding = doc.form->document()->encoding();
    doc.fileName = doc.form->document()->fileName();
    if (!fresh_ && doc.fileName.isEmpty())
        fresh_ = State{doc.text, doc.start, doc.length};
    doc.cleanDepth = doc.form->document()->isModified() ? std::nullopt : std::optional<size_t>(0);
    docs_.push_back(doc);
}

void Trial::trigger(const char* item) {
    auto* action = main_->findChild<QAction*>(item);
    // Goes into the list of warnings, which runTrial makes a fault of the step; a renamed command
    // thus cannot pass for one that did nothing.
    if (!action) {
        g_warnings->append(QString("no command %1").arg(item));
        return;
    }
    // A disabled command is passed over, as a user could not choose it either.
    if (action->isEnabled())
        action->trigger();
}

void Trial::recordStep(DocModel& doc, bool typed, qsizetype undoLow, qsizetype undoHigh) {
    if (doc.cleanDepth && *doc.cleanDepth > doc.undo.size())
        doc.cleanDepth.reset(); // the undone saved text cannot come back by undo
    noteAfter(doc);
    doc.undo.push_back({doc.text, doc.start, doc.length, undoLow, undoHigh, typed});
    doc.redo.clear();
}

// The selection the last step left, where redoing it must leave the caret;
// noted at the end of the operation or before the next step, whichever
// comes first.
void Trial::noteAfter(DocModel& doc) {
    if (doc.undo.empty() || doc.undo.back().afterKnown)
        return;
    doc.undo.back().afterStart = doc.start;
    doc.undo.back().afterLength = doc.length;
    doc.undo.back().afterKnown = true;
}

// The selection replaced by text in the model, as typing or pasting does;
// refused whole when the document would pass its limit.
QString Trial::replaceSelection(DocModel& doc, const QString& inserted, bool typed) {
    const QString after = doc.text.left(doc.start) + inserted + doc.text.mid(doc.start + doc.length);
    // The limit is measured on the whole text after the change. Nothing put in place of nothing
    // makes no undo step, while an empty text over a selection deletes it and does make one.
    if (modelBytes(after, doc.encoding) > doc.form->Memo1->maxBytes() || (inserted.isEmpty() && doc.length == 0))
        return {};
    // After undo the caret may stand anywhere in the range that was selected, or at its own old
    // place when there was no selection.
    recordStep(doc, typed, doc.start, doc.start + doc.length);
    doc.text = after;
    doc.start += inserted.size();
    doc.length = 0;
    return {};
}

// A command that puts markup in place of the selection: what it put there is
// taken from the document, everything around it must be as before and the
// caret behind it. A command that changed nothing (cancelled, or refused at
// the limit) leaves the selection alone.
QString Trial::insertion(DocModel& doc, const std::function<void()>& command) {
    const QString before = doc.text;
    command();
    const QString after = doc.form->Memo1->text();
    if (after == before)
        return {};
    const QString head = before.left(doc.start);
    const QString tail = before.mid(doc.start + doc.length);
    // The length test keeps head and tail from sharing characters: with the caret in the middle of
    // "aa", a text cut down to "a" has the right start and end but is shorter than both together.
    if (!after.startsWith(head) || !after.endsWith(tail) || after.size() < head.size() + tail.size())
        return "the command changed the text outside the selection";
    recordStep(doc, false, doc.start, doc.start + doc.length);
    doc.text = after;
    // Counted from the end, so the length of the markup need not be known. A command that leaves
    // the caret elsewhere fails in checkDocument.
    doc.start = after.size() - tail.size();
    doc.length = 0;
    return {};
}

QString Trial::type(const QString& text) {
    DocModel* doc = current();
    if (!doc)
        return {};
    for (char32_t c : text.toUcs4())
        typeCharacter(*doc, QString::fromUcs4(&c, 1));
    return {};
}

// One character typed. With "Endmarken ergänzen" a "/" right after "<"
// completes the end tag of the element open before it: the "/" and then the
// rest as a second undo step, so that one undo leaves "</".
void Trial::typeCharacter(DocModel& doc, const QString& ch) {
    MemoEdit* memo = doc.form->Memo1;
    if (ch == "\t")
        QTest::keyClick(memo, Qt::Key_Tab);
    else
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, ch, Qt::NoModifier);
    const bool afterOpening = doc.length == 0 && doc.start > 0 && doc.text[doc.start - 1] == '<';
    if (ch != "/" || !afterOpening || !isOn(Switch::CloseTags)) {
        replaceSelection(doc, ch, true);
        return;
    }
    const QString completion = modelEndTag(doc.text.left(doc.start - 1));
    if (completion.isEmpty()) {
        count("end tag typed where nothing is open");
        replaceSelection(doc, ch, true);
        return;
    }
    count("end tag completed");
    const QString before = doc.text;
    replaceSelection(doc, ch, true);
    if (doc.text != before)
        replaceSelection(doc, completion, false);
}

QString Trial::typeKey(Qt::Key key, const QString& text) {
    DocModel* doc = current();
    if (!doc)
        return {};
    if (key == Qt::Key_Return)
        return typeReturn(*doc);
    QTest::keyClick(doc->form->Memo1, key);
    return replaceSelection(*doc, crLf(text), key == Qt::Key_Tab);
}

// Enter; with "Einrückung übernehmen" the new line starts with the blanks
// and tabs that start the line of the caret, up to it, in the same step.
QString Trial::typeReturn(DocModel& doc) {
    QTest::keyClick(doc.form->Memo1, Qt::Key_Return);
    QString inserted = "\r\n";
    if (isOn(Switch::AutoIndent)) {
        const QString indentation = modelIndentation(doc.text, doc.start);
        count(indentation.isEmpty() ? "Enter on a line without indentation"
                                    : "indentation carried by Enter");
        inserted += indentation;
    }
    return replaceSelection(doc, inserted, false);
}

QString Trial::moveKey(bool right) {
    DocModel* doc = current();
    if (!doc)
        return {};
    MemoEdit* memo = doc->form->Memo1;
    // The selection is dropped in editor and model first, so the model needs no rule for where an
    // arrow key leaves a selection.
    if (doc->length > 0) {
        memo->setSel(doc->start, 0);
        doc->length = 0;
    }
    QTest::keyClick(memo, right ? Qt::Key_Right : Qt::Key_Left);
    qsizetype& p = doc->start;
    const QString& t = doc->text;
    // A line end or a surrogate pair is passed in one move: in "a\r\nb" Right goes from 1 to 3,
    // and Left goes from 3 back to 1. At either end of the text the caret stays.
    if (right && p < t.size())
        p += (t.mid(p, 2) == "\r\n" || t[p].isHighSurrogate()) ? 2 : 1;
    else if (!right && p > 0)
        p -= (p >= 2 && (t.mid(p - 2, 2) == "\r\n" || t[p - 1].isLowSurrogate())) ? 2 : 1;
    return {};
}

QString Trial::undo() {
    DocModel* doc = current();
    if (!doc)
        return {};
    MemoEdit* memo = doc->form->Memo1;
    noteAfter(*doc);
    const State now{doc->text, doc->start, doc->length};
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    const QString actual = memo->text();
    if (doc->undo.empty()) {
        return actual == doc->text ? QString() : "undo with nothing to undo changed the text";
    }
    // Typed characters are undone together: the text before any of them.
    // Where typing gave back a text it had before (a found word typed over
    // with itself), several states match; the one whose depth agrees with the
    // document's changed mark is where the undo went.
    const bool modifiedNow = doc->form->document()->isModified();
    size_t match = doc->undo.size();
    for (size_t i = doc->undo.size(); i-- > 0;) {
        if (doc->undo[i].text == actual) {
            const bool agrees = (doc->cleanDepth != i) == modifiedNow;
            if (match == doc->undo.size() || agrees)
                match = i;
            if (agrees)
                break;
        }
        if (!doc->undo[i].typed)
            break;
    }
    if (match == doc->undo.size())
        return "undo gave " + difference(actual, doc->undo.back().text);
    const State& back = doc->undo[match];
    qsizetype low = back.undoLow;
    qsizetype high = back.undoHigh;
    if (match + 1 < doc->undo.size()) {
        // Joined steps undone at once: the caret may stand anywhere in what
        // undo put back.
        const QString& restored = back.text;
        qsizetype head = 0;
        while (head < restored.size() && head < now.text.size() && restored[head] == now.text[head])
            ++head;
        qsizetype tail = 0;
        while (tail < restored.size() - head && tail < now.text.size() - head &&
               restored[restored.size() - 1 - tail] == now.text[now.text.size() - 1 - tail])
            ++tail;
        low = qMin(low, head);
        high = qMax(high, restored.size() - tail);
    }
    const qsizetype caret = memo->selStart();
    if (caret < low || caret + memo->selLength() > high)
        return QString("after undo the caret stands at %1 (selection %2), outside %3..%4")
            .arg(caret)
            .arg(memo->selLength())
            .arg(low)
            .arg(high);
    std::vector<State> undone(doc->undo.begin() + qsizetype(match), doc->undo.end());
    doc->undo.resize(match);
    undone.push_back(now);
    // A redo entry holds the text redoing gives back, and the particulars
    // of the step that led to it (typed, where its undo and its redo leave
    // the caret).
    for (size_t i = undone.size(); i-- > 1;) {
        State entry = undone[i - 1];
        entry.text = undone[i].text;
        entry.start = undone[i].start;
        entry.length = undone[i].length;
        doc->redo.push_back(entry);
    }
    syncFrom(*doc);
    return {};
}

QString Trial::redo() {
    DocModel* doc = current();
    if (!doc)
        return {};
    MemoEdit* memo = doc->form->Memo1;
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    const QString actual = memo->text();
    if (doc->redo.empty()) {
        if (actual != doc->text)
            return "redo with nothing to redo changed the text";
        syncFrom(*doc);
        return {};
    }
    for (size_t i = doc->redo.size(); i-- > 0;) {
        if (doc->redo[i].text != actual)
            continue;
        // Every state between comes back on the undo stack, with the step
        // that leads on from it.
        for (size_t j = doc->redo.size(); j-- > i;) {
            State back = doc->redo[j];
            back.text = doc->text;
            back.start = doc->start;
            back.length = doc->length;
            doc->undo.push_back(back);
            doc->text = doc->redo[j].text;
            doc->start = doc->redo[j].afterStart;
            doc->length = doc->redo[j].afterLength;
        }
        doc->redo.resize(i);
        if (!doc->undo.back().afterKnown) {
            syncFrom(*doc);
            return {};
        }
        count("caret after redo");
        if (memo->selStart() != doc->start || memo->selLength() != doc->length)
            return QString("after redo the selection is %1+%2, where the step left %3+%4")
                .arg(memo->selStart())
                .arg(memo->selLength())
                .arg(doc->start)
                .arg(doc->length);
        return {};
    }
    if (actual == doc->text)
        return {};
    return "redo gave " + difference(actual, doc->redo.back().text) + ", no undone text";
}

// A piece of the text to search for, so that it is found now and then; it
// neither starts nor ends inside a line end or a surrogate pair.
QString pieceOf(const QString& text, const Operation& op) {
    // The position lies between 0 and the end of the text, the length between 1 and 3. Behind the
    // last character or in an empty text nothing is left and "a" is used, so a pattern is never
    // empty. In "ab\r\nc" position 1 and length 2 give "b\r", which splits the line end and
    // becomes "a" too.
    QString piece = text.mid(op.a % quint32(text.size() + 1), 1 + op.b % 3);
    if (piece.isEmpty() || piece.back().isHighSurrogate() || piece.back() == '\r' ||
        piece.front().isLowSurrogate() || piece.front() == '\n')
        return "a";
    return piece;
}

QString Trial::find(const Operation& op, bool again) {
    DocModel* doc = current();
    if (!doc)
        return {};
    TFindDialog* dialog = main_->FindDialog1;
    // F3 before any search has no pattern to repeat, so the dialog is filled first, as for a new
    // search.
    if (!again || dialog->FindEdit->text().isEmpty()) {
        const QString pattern = pieceOf(doc->text, op);
        trigger("Find1");
        dialog->FindEdit->setText(pattern);
        // Case and direction are fixed so that a plain forward indexOf can predict the find. A
        // click on a box that is already checked would clear it.
        if (!dialog->MatchCaseBox->isChecked())
            dialog->MatchCaseBox->click();
        dialog->DownButton->click();
    }
    const QString pattern = dialog->FindEdit->text();
    // Meant for the message of a search that finds nothing; step drops the answer when no question
    // takes it.
    questions_.boxAnswers.push_back(BoxAnswer::Ok);
    if (again)
        trigger("FindNext1");
    else
        QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    // Searches from behind the selection, so a repeated search moves past its last find. When
    // nothing is found the selection stays as it was.
    const qsizetype found = doc->text.indexOf(pattern, doc->start + doc->length);
    if (found >= 0) {
        doc->start = found;
        doc->length = pattern.size();
    }
    dialog->hide();
    return {};
}

QString Trial::replace(const Operation& op, bool all) {
    DocModel* doc = current();
    if (!doc)
        return {};
    TReplaceDialog* dialog = main_->ReplaceDialog1;
    const QString pattern = pieceOf(doc->text, op);
    const QString replacement = op.text;
    trigger("Replace1");
    dialog->FindEdit->setText(pattern);
    dialog->ReplaceEdit->setText(replacement);
    if (!dialog->MatchCaseBox->isChecked())
        dialog->MatchCaseBox->click();
    questions_.boxAnswers.push_back(BoxAnswer::Ok);
    QTest::mouseClick(all ? dialog->ReplaceAllButton : dialog->ReplaceButton, Qt::LeftButton);
    dialog->hide();

    DocModel& d = *doc;
    const QString selected = d.text.mid(d.start, d.length);
    QString text = d.text;
    qsizetype from = d.start + d.length;
    qsizetype first = -1, last = -1, lastOld = -1;
    qsizetype shift = 0; // new position minus old
    if (d.length > 0 && sameIgnoringCase(selected, pattern)) {
        text.replace(d.start, d.length, replacement);
        first = d.start;
        from = d.start + replacement.size();
        last = from;
        lastOld = d.start + d.length;
        shift = replacement.size() - d.length;
    }
    if (!all) {
        if (first >= 0) {
            if (modelBytes(text, d.encoding) > d.form->Memo1->maxBytes())
                return {};
            recordStep(d, false, first, first + pattern.size());
            d.text = text;
            d.start = last;
            d.length = 0;
            noteAfter(d);
        }
        const qsizetype found = d.text.indexOf(pattern, d.start + d.length);
        if (found >= 0) {
            d.start = found;
            d.length = pattern.size();
        }
        return {};
    }
    for (qsizetype i = text.indexOf(pattern, from); i >= 0; i = text.indexOf(pattern, from)) {
        if (first < 0)
            first = i - shift;
        text.replace(i, pattern.size(), replacement);
        from = i + replacement.size();
        last = from;
        lastOld = i - shift + pattern.size();
        shift += replacement.size() - pattern.size();
    }
    if (first < 0 || modelBytes(text, d.encoding) > d.form->Memo1->maxBytes())
        return {};
    recordStep(d, false, first, lastOld);
    d.text = text;
    d.start = last;
    d.length = 0;
    return {};
}

// Saves the document; a document without a name gets one in the trial's
// folder. The file must give back the text.
QString Trial::save(DocModel& doc) {
    // The name must be waiting before the command runs, since the question for it comes up while
    // the command is at work.
    if (doc.fileName.isEmpty())
        questions_.fileAnswers.push_back(nextFileName());
    main_->mdiArea()->setActiveSubWindow(doc.form);
    trigger("FileSaveItem");
    doc.fileName = doc.form->document()->fileName();
    if (doc.fileName.isEmpty())
        return "the saved document has no file name";
    QFile file(doc.fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "the saved file cannot be read";
    // The window keeps a character that the encoding lacks while the file gets its reference, so
    // doc.text stays as it is and may differ from the file.
    const QString expected = throughEncoding(doc.text, doc.encoding);
    const QString read = decodeFileTextAs(file.readAll(), doc.encoding.name).text;
    if (read != expected)
        return "the file holds " + difference(read, expected);
    // The present depth becomes the unchanged one, so undo as well as a new step makes the
    // document count as changed again.
    doc.cleanDepth = doc.undo.size();
    saved_.push_back({doc.fileName, expected, doc.encoding});
    return {};
}

QString Trial::close(const Operation& op) {
    DocModel* doc = current();
    if (!doc)
        return {};
    const BoxAnswer answers[] = {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel};
    const BoxAnswer answer = answers[op.a % 3];
    // Worked out before the window closes. The question must come when the document is changed,
    // and only then.
    const bool asked = doc->modified();
    if (asked)
        questions_.boxAnswers.push_back(answer);
    if (asked && answer == BoxAnswer::Yes && doc->fileName.isEmpty())
        questions_.fileAnswers.push_back(nextFileName());
    // The number of questions so far; a higher one after closing shows that this document asked.
    const qsizetype boxes = questions_.boxes.size();
    const QString textBefore = doc->text;
    TForm1* form = doc->form;
    const QString oldName = doc->fileName;
    // The window may be gone afterwards, so form is from here on only compared as an address.
    form->close();
    QApplication::processEvents();
    if ((questions_.boxes.size() > boxes) != asked)
        return asked ? "a changed document closed without asking" : "an unchanged document asked";
    const bool stays = asked && answer == BoxAnswer::Cancel;
    const bool open = main_->documents().contains(form);
    if (open != stays)
        return stays ? "\"Abbrechen\" closed the document" : "the document did not close";
    if (!stays) {
        if (asked && answer == BoxAnswer::Yes) {
            // nextFileName has just counted up for the answer above, so files_ still gives the
            // name it handed out.
            const QString name = oldName.isEmpty() ? folder_->filePath(QString("seite%1.htm").arg(files_)) : oldName;
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly))
                return "\"Ja\" did not write the file";
            const QString expected = throughEncoding(textBefore, doc->encoding);
            if (decodeFileTextAs(file.readAll(), doc->encoding.name).text != expected)
                return "\"Ja\" wrote another text";
            saved_.push_back({name, expected, doc->encoding});
        }
        // Comes last, because doc points into docs_ and is still needed for the encoding above.
        std::erase_if(docs_, [form](const DocModel& d) { return d.form == form; });
    }
    return {};
}

QString Trial::reopen(const Operation& op) {
    if (saved_.empty() || docs_.size() >= 6)
        return {};
    const SavedFile file = saved_[op.a % saved_.size()];
    const SavedFile newest = newestSave(file.path);
    // A file past 32 KB opens only while large documents are allowed; else
    // the new window stays as it was and a message says why.
    if (!main_->settings().isOn(Switch::LargeDocuments) &&
        QFileInfo(file.path).size() > MemoEdit::MaxBytes + markLength(newest.encoding)) {
        questions_.boxAnswers.push_back(BoxAnswer::Ok);
        const qsizetype boxes = questions_.boxes.size();
        if (main_->openFile(file.path))
            return "a file past 32 KB opened while large documents are off";
        if (questions_.boxes.size() != boxes + 1)
            return "a file past 32 KB was refused without a message";
        adoptNewDocument();
        return {};
    }
    QFile bytesBefore(file.path);
    if (!bytesBefore.open(QIODevice::ReadOnly))
        return "the saved file cannot be read";
    const QByteArray before = bytesBefore.readAll();
    if (!main_->openFile(file.path))
        return "the saved file does not open";
    if (QString fault = readAgainIn(newest); !fault.isEmpty())
        return fault;
    // Saved again unchanged, the file keeps its very bytes.
    if (QString fault = save(docs_.back()); !fault.isEmpty())
        return fault;
    QFile bytesAfter(file.path);
    if (!bytesAfter.open(QIODevice::ReadOnly) || bytesAfter.readAll() != before)
        return "saving the reopened file unchanged changed its bytes";
    count("same bytes after reopening and saving");
    return {};
}

// The newest save of the file counts.
SavedFile Trial::newestSave(const QString& path) const {
    SavedFile newest;
    for (const SavedFile& s : saved_)
        if (s.path == path)
            newest = s;
    return newest;
}

// The current window has just opened the file. A file in an encoding that it
// does not declare is read again in it, through the encoding field, as a user
// would; then it must show what was saved.
QString Trial::readAgainIn(const SavedFile& newest) {
    const QString& expected = newest.text;
    if (main_->CurrentDocument()->document()->encoding() != newest.encoding) {
        if (!chooseInEncodingField("NeuLadenAls", newest.encoding))
            return "the encoding field offers no reading as " + encodingItemName(newest.encoding);
        QApplication::processEvents();
    }
    adoptNewDocument();
    const DocModel& doc = docs_.back();
    if (doc.encoding != newest.encoding)
        return QString("the reopened file is read as %1, saved as %2")
            .arg(QString(doc.encoding.name), QString(newest.encoding.name));
    if (doc.text != expected)
        return "the reopened file shows " + difference(doc.text, expected);
    if (doc.form->document()->isModified())
        return "the reopened file counts as changed";
    return {};
}

QString Trial::dialogCommand(const char* item, std::function<int(QDialog*)> answer) {
    DocModel* doc = current();
    if (!doc)
        return {};
    // Queued before the command, because the dialog is opened and answered while trigger is still
    // running.
    questions_.dialogAnswers.push_back(std::move(answer));
    return insertion(*doc, [this, item] { trigger(item); });
}

// OK, or closing without it.
std::function<int(QDialog*)> okOrCancel(bool ok) {
    return [ok](QDialog* dialog) {
        if (auto* button = dialog->findChild<QPushButton*>("OKBtn"); ok && button)
            button->click();
        else if (ok)
            dialog->accept();
        // Also closes a dialog that stayed open after OK, so that it cannot hold up the run.
        if (dialog->isVisible() || !ok)
            dialog->reject();
        return dialog->result();
    };
}

QString Trial::table(const Operation& op) {
    const bool ok = op.b % 4 != 0;
    return dialogCommand("Tabelle1", [op, ok](QDialog* shown) {
        auto* form = qobject_cast<TForm8*>(shown);
        if (!form)
            return int(QDialog::Rejected);
        // The particulars are read out of a piece by piece. For 90 the first two fields get 3
        // each, as 90 % 4 and 22 % 4 are 2; the third gets 5 % 3, which is 2, and 1 % 2 gives the
        // title.
        form->SpinEdit1->setValue(1 + int(op.a % 4));
        form->SpinEdit2->setValue(1 + int(op.a / 4 % 4));
        form->SpinEdit3->setValue(int(op.a / 16 % 3));
        form->Edit1->setText(op.a / 64 % 2 ? "Titel" : "");
        if (ok)
            QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        // Serves for cancelling and for a form that is still open after the click.
        if (form->isVisible())
            form->reject();
        return form->result();
    });
}

QString Trial::wizard(const Operation& op) {
    const bool generate = op.a % 2 == 0;
    const size_t before = main_->documents().size();
    questions_.dialogAnswers.push_back([generate](QDialog* shown) {
        auto* wizard = qobject_cast<TForm7*>(shown);
        if (!wizard)
            return int(QDialog::Rejected);
        if (generate) {
            QTest::mouseClick(wizard->BitBtn1, Qt::LeftButton);
            wizard->Edit1->setText("Titel");
            wizard->Edit2->setText("Überschrift");
            QTest::mouseClick(wizard->BitBtn1, Qt::LeftButton);
            QTest::mouseClick(wizard->BitBtn5, Qt::LeftButton);
        }
        if (wizard->isVisible())
            wizard->reject();
        return wizard->result();
    });
    trigger("HomepageAssistent1");
    const size_t after = main_->documents().size();
    if (after == before + 1) {
        // A new document with the page put in at its caret, as one step:
        // undo leaves the new document as it came, unchanged.
        adoptNewDocument();
        DocModel& doc = docs_.back();
        const State& fresh = *fresh_;
        const QString head = fresh.text.left(fresh.start);
        const QString tail = fresh.text.mid(fresh.start + fresh.length);
        if (!doc.text.startsWith(head) || !doc.text.endsWith(tail) ||
            doc.text.size() < head.size() + tail.size())
            return "the wizard's page is not put in at the caret of a new document";
        if (!doc.text.contains("<HTML>"))
            return "the wizard's page holds no <HTML>";
        const State page{doc.text, doc.start, doc.length};
        doc.text = fresh.text;
        doc.start = fresh.start;
        doc.length = fresh.length;
        doc.cleanDepth = 0;
        recordStep(doc, false, fresh.start, fresh.start + fresh.length);
        doc.text = page.text;
        doc.start = doc.text.size() - tail.size();
        doc.length = 0;
        count("wizard's page as one undo step");
    } else if (after != before) {
        return "the wizard changed the number of documents by more than one";
    } else if (generate) {
        return "the wizard made no page";
    }
    return {};
}

// Another encoding for the next save, through the encoding field.
QString Trial::saveEncoding(const Operation& op) {
    DocModel* doc = current();
    if (!doc)
        return {};
    QList<TextEncoding> encodings;
    for (const EncodingGroup& group : encodingGroups())
        encodings += group.encodings;
    if (encodings.isEmpty())
        return "no encodings to choose from";
    const TextEncoding encoding = encodings[qsizetype(op.a % quint32(encodings.size()))];
    const bool fits = modelBytes(doc->text, encoding) <= doc->form->Memo1->maxBytes();
    if (!fits)
        questions_.boxAnswers.push_back(BoxAnswer::Ok);
    if (!chooseInEncodingField("SpeichernAls", encoding))
        return "the encoding field offers no saving as " + encodingItemName(encoding);
    if (fits) {
        doc->encoding = encoding;
        doc->cleanDepth.reset();
    }
    if (doc->form->document()->encoding() != doc->encoding)
        return QString("saving in %1 %2").arg(QString(encoding.name), fits ? "was refused" : "was taken though the text does not fit");
    return {};
}

// Clicks the encoding field and chooses from the menu it shows, as a user
// does: the submenu ("NeuLadenAls" or "SpeichernAls"), then the encoding.
bool Trial::chooseInEncodingField(const char* submenu, const TextEncoding& encoding) {
    auto* field = main_->findChild<QLabel*>("Panel2");
    if (!field)
        return false;
    QTest::mouseClick(field, Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || menu->objectName() != "EncodingMenu")
        return false;
    auto* sub = menu->findChild<QMenu*>(submenu);
    QAction* item = sub ? sub->findChild<QAction*>(encodingItemName(encoding)) : nullptr;
    const bool usable = item && sub->isEnabled() && item->isEnabled();
    if (usable)
        item->trigger();
    menu->close();
    QApplication::processEvents();
    return usable;
}

// The length of the character before or after a position: a line end and a
// surrogate pair are one character each.
qsizetype characterBefore(const QString& t, qsizetype p) {
    if (p <= 0)
        return 0;
    return p >= 2 && (t.mid(p - 2, 2) == "\r\n" || t[p - 1].isLowSurrogate()) ? 2 : 1;
}

// The position itself, or the one before when it lies inside a line end or
// a surrogate pair, where the caret cannot stand.
qsizetype caretPosition(const QString& t, qsizetype p) {
    const bool inside = p > 0 && p < t.size() && ((t[p - 1] == '\r' && t[p] == '\n') || t[p].isLowSurrogate());
    return inside ? p - 1 : p;
}

qsizetype characterAfter(const QString& t, qsizetype p) {
    if (p >= t.size())
        return 0;
    return t.mid(p, 2) == "\r\n" || t[p].isHighSurrogate() ? 2 : 1;
}

// Backspace or Delete: the selection, else the character before or after
// the caret. Qt joins deleting as it joins typing.
QString Trial::erase(bool backwards) {
    DocModel* doc = current();
    if (!doc)
        return {};
    QTest::keyClick(doc->form->Memo1, backwards ? Qt::Key_Backspace : Qt::Key_Delete);
    if (doc->length == 0) {
        const qsizetype n = backwards ? characterBefore(doc->text, doc->start)
                                      : characterAfter(doc->text, doc->start);
        if (n == 0)
            return {};
        if (backwards)
            doc->start -= n;
        doc->length = n;
    }
    const qsizetype at = doc->start;
    recordStep(*doc, true, at, at + doc->length);
    doc->text.remove(at, doc->length);
    doc->length = 0;
    return {};
}

// Shift+Left or Shift+Right a few times from a caret: the selection grows
// from where the caret stood.
QString Trial::shiftSelect(const Operation& op) {
    DocModel* doc = current();
    if (!doc)
        return {};
    MemoEdit* memo = doc->form->Memo1;
    memo->setSel(doc->start, 0);
    const bool right = op.a % 2 == 0;
    const qsizetype anchor = doc->start;
    qsizetype position = anchor;
    for (quint32 i = 0; i < 1 + op.b % 3; ++i) {
        QTest::keyClick(memo, right ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
        position += right ? characterAfter(doc->text, position) : -characterBefore(doc->text, position);
    }
    doc->start = qMin(anchor, position);
    doc->length = qAbs(position - anchor);
    return {};
}

// "Ausschneiden" takes the selection out into the clipboard, "Kopieren"
// copies it there; without a selection the clipboard stays as it was.
QString Trial::cutOrCopy(const Operation& op) {
    DocModel* doc = current();
    if (!doc)
        return {};
    const bool cut = op.a % 2 == 0;
    const QString marker = "vorher";
    QGuiApplication::clipboard()->setText(marker);
    trigger(cut ? "EditCutItem" : "EditCopyItem");
    // The clipboard holds line ends as other programs here read them.
    const QString selected = QString(doc->text.mid(doc->start, doc->length)).replace("\r\n", "\n");
    const QString expected = selected.isEmpty() ? marker : selected;
    if (QGuiApplication::clipboard()->text() != expected)
        return QString("the clipboard holds \"%1\" after %2, not \"%3\"")
            .arg(QGuiApplication::clipboard()->text(), cut ? "cutting" : "copying", expected);
    if (cut && doc->length > 0) {
        recordStep(*doc, false, doc->start, doc->start + doc->length);
        doc->text.remove(doc->start, doc->length);
        doc->length = 0;
    }
    if (cut || selected.isEmpty())
        return {};
    // What was copied is pasted elsewhere, with the document's line ends.
    const qsizetype at = caretPosition(doc->text, op.b % quint32(doc->text.size() + 1));
    doc->form->Memo1->setSel(at, 0);
    doc->start = at;
    doc->length = 0;
    trigger("EditPasteItem");
    return replaceSelection(*doc, crLf(selected), false);
}

// "Gehe zu Zeile": the dialog offers the caret's line; a line of the
// document puts the caret at its start, one outside is refused in the
// dialog with a message, and cancelling changes nothing.
QString Trial::goToLine(const Operation& op) {
    DocModel* doc = current();
    if (!doc)
        return {};
    const int last = modelLineCount(doc->text);
    const int choice = int(op.b % 4);
    const int line = choice == 0 ? last + 1 + int(op.a % 3) : 1 + int(op.a % quint32(last));
    QString fault;
    bool refused = false;
    const int offered = doc->length == 0 ? modelLineOf(doc->text, doc->start) : 0;
    questions_.dialogAnswers.push_back([&](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("LineEdit");
        auto* message = dialog->findChild<QLabel*>("LineMessage");
        if (dialog->objectName() != "GoToLineDialog" || !edit || !message) {
            fault = "\"Gehe zu Zeile\" shows another dialog";
            dialog->reject();
            return dialog->result();
        }
        if (offered && edit->text() != QString::number(offered))
            fault = QString("\"Gehe zu Zeile\" offers line %1, the caret is in line %2")
                        .arg(edit->text())
                        .arg(offered);
        if (choice == 1) {
            dialog->reject();
            return dialog->result();
        }
        edit->setText(QString::number(line));
        dialog->setResult(QDialog::Rejected); // what OK does, not the last use
        QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        if (dialog->result() != QDialog::Accepted) {
            refused = true;
            const QString refusal =
                QString("Bitte eine Zeilennummer von 1 bis %1 eingeben.").arg(last);
            if (message->isHidden() || message->text() != refusal)
                fault = QString("line %1 of %2 was refused without \"%3\"").arg(line).arg(last).arg(refusal);
            dialog->reject();
        }
        return dialog->result();
    });
    trigger("GoToLine1");
    if (!fault.isEmpty())
        return fault;
    if (refused != (line > last && choice != 1))
        return QString("\"Gehe zu Zeile\" %1 line %2 of %3")
            .arg(refused ? "refused" : "took")
            .arg(line)
            .arg(last);
    if (choice != 1 && !refused) {
        count("go to line");
        doc->start = modelLineStart(doc->text, line);
        doc->length = 0;
    }
    return {};
}

// The caret just behind a "<" or "</" or in the name after it: the tag and
// its partner are marked, which must leave the text alone.
QString Trial::caretInTag(const Operation& op) {
    DocModel* doc = current();
    if (!doc)
        return {};
    QList<qsizetype> opens;
    for (qsizetype i = doc->text.indexOf('<'); i >= 0; i = doc->text.indexOf('<', i + 1))
        opens.append(i);
    if (opens.isEmpty())
        return {};
    const qsizetype at = caretPosition(
        doc->text, qMin(opens[qsizetype(op.a % quint32(opens.size()))] + 1 + qsizetype(op.b % 3),
                        doc->text.size()));
    doc->form->Memo1->setSel(at, 0);
    doc->start = at;
    doc->length = 0;
    // The marks come once the move is over.
    QApplication::processEvents();
    QApplication::processEvents();
    count("caret in a tag");
    return {};
}

// "In Dateien suchen" over the trial's folder, where the documents were
// saved: the list must hold every hit the model finds in those files, in
// the order of the files and, in each, of the places.
QString Trial::findInFiles(const Operation& op) {
    QStringList files = QDir(folder_->path()).entryList({"*.htm"}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return {};
    const QString sample = newestSave(folder_->filePath(files[qsizetype(op.a % quint32(files.size()))])).text;
    // What a line of the dialog can hold: the piece up to a line end.
    QString pattern = pieceOf(sample, op).section(QRegularExpression("[\r\n]"), 0, 0);
    if (pattern.isEmpty())
        pattern = "a";
    const bool matchCase = op.b % 2 == 0;
    trigger("FindInFiles1");
    // The dialog's controls, by their names.
    QObject* search = main_->findChild<QObject*>("FindInFiles");
    auto* dialog = main_->findChild<QDialog*>("FindInFilesDialog");
    auto* text = dialog ? dialog->findChild<QLineEdit*>("TextEdit") : nullptr;
    auto* regex = dialog ? dialog->findChild<QCheckBox*>("RegexBox") : nullptr;
    auto* matchCaseBox = dialog ? dialog->findChild<QCheckBox*>("MatchCaseBox") : nullptr;
    auto* folder = dialog ? dialog->findChild<QLineEdit*>("FolderEdit") : nullptr;
    auto* startButton = dialog ? dialog->findChild<QPushButton*>("StartButton") : nullptr;
    auto* closeButton = dialog ? dialog->findChild<QPushButton*>("CloseButton") : nullptr;
    auto* problem = dialog ? dialog->findChild<QLabel*>("ProblemLabel") : nullptr;
    if (!search || !dialog->isVisible() || !text || !regex || !matchCaseBox || !folder ||
        !startButton || !closeButton || !problem)
        return "\"In Dateien suchen\" shows no dialog with its controls";
    text->setText(pattern);
    if (regex->isChecked())
        regex->click();
    if (matchCaseBox->isChecked() != matchCase)
        matchCaseBox->click();
    folder->setText(QDir::toNativeSeparators(folder_->path()));
    QSignalSpy shown(search, SIGNAL(shown()));
    QTest::mouseClick(startButton, Qt::LeftButton);
    if (!problem->isHidden())
        return QString("the search for \"%1\" was refused: %2").arg(pattern, problem->text());
    if (!shown.wait(20000))
        return QString("the search in files for \"%1\" did not end (%2)")
            .arg(pattern, main_->findChild<QLabel*>("Panel1")->text());
    QTest::mouseClick(closeButton, Qt::LeftButton);

    QList<QStringList> expected;
    for (const QString& name : files) {
        QFile file(folder_->filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return "a saved file cannot be read";
        expected += modelHits(name, decodeFileText(file.readAll()).text, pattern, matchCase);
    }
    auto* list = main_->findChild<QTreeWidget*>("CheckList");
    if (!list)
        return "the hits are not listed";
    QList<QStringList> listed;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->columnCount() < 4)
            continue; // "Nichts gefunden."
        listed.append({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    count("hits found in files");
    if (listed == expected)
        return {};
    for (qsizetype i = 0; i < qMax(listed.size(), expected.size()); ++i) {
        const QString got = i < listed.size() ? listed[i].join(" | ") : "nothing";
        const QString want = i < expected.size() ? expected[i].join(" | ") : "nothing";
        if (got != want)
            return QString("the search for \"%1\" lists %2 hits, %3 expected; hit %4 is \"%5\" where \"%6\" was expected")
                .arg(pattern)
                .arg(listed.size())
                .arg(expected.size())
                .arg(i + 1)
                .arg(got, want);
    }
    return {};
}

// The main window closed (each changed document answered "Ja", "Nein" or,
// now and then, "Abbrechen", which keeps everything open) and started again
// with "Zuletzt offene Dokumente beim Start öffnen": the documents that had
// files come back, in their order, each showing its file.
QString Trial::session(const Operation& op) {
    main_->settings().setOn(Switch::LastSession, true);
    auto* keep = main_->findChild<QAction*>("Optionenspeichern1");
    if (!keep)
        return "no command Optionenspeichern1";
    if (!keep->isChecked())
        keep->trigger();
    if (!main_->StoreOptions())
        return "the options were not stored";
    struct Answered {
        TForm1* form;
        BoxAnswer answer;
    };
    std::vector<Answered> answers;
    const QList<TForm1*> order = main_->documents();
    const int cancelAt = op.b % 4 == 0 ? int(op.b / 4 % quint32(qMax<qsizetype>(1, order.size()))) : -1;
    bool cancelled = false;
    for (int k = 0; k < order.size() && !cancelled; ++k) {
        DocModel* doc = modelOf(order[k]);
        if (!doc || !doc->modified())
            continue;
        const BoxAnswer answer = k >= cancelAt && cancelAt >= 0 ? BoxAnswer::Cancel
                                 : (op.a >> k) % 2 ? BoxAnswer::Yes
                                                   : BoxAnswer::No;
        cancelled = answer == BoxAnswer::Cancel;
        questions_.boxAnswers.push_back(answer);
        if (answer == BoxAnswer::Yes && doc->fileName.isEmpty())
            questions_.fileAnswers.push_back(nextFileName());
        answers.push_back({order[k], answer});
    }
    const qsizetype boxes = questions_.boxes.size();
    const bool closed = main_->close();
    QApplication::processEvents();
    if (questions_.boxes.size() != boxes + qsizetype(answers.size()))
        return QString("closing the main window asked %1 questions, %2 documents are changed")
            .arg(questions_.boxes.size() - boxes)
            .arg(answers.size());
    if (closed == cancelled)
        return cancelled ? "\"Abbrechen\" closed the main window" : "the main window did not close";
    for (const Answered& a : answers)
        if (a.answer == BoxAnswer::Yes)
            modelOf(a.form)->fileName = a.form->document()->fileName();
    for (size_t k = 0; k < answers.size(); ++k) {
        if (answers[k].answer != BoxAnswer::Yes)
            continue;
        DocModel& doc = *modelOf(answers[k].form);
        doc.cleanDepth = doc.undo.size();
        // Of two windows of one file, the one saved last wrote it.
        const bool overwritten = std::any_of(answers.begin() + qsizetype(k) + 1, answers.end(), [&](const Answered& later) {
            return later.answer == BoxAnswer::Yes && modelOf(later.form)->fileName == doc.fileName;
        });
        if (overwritten)
            continue;
        QFile file(doc.fileName);
        if (doc.fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
            return "\"Ja\" did not write the file";
        const QString written = throughEncoding(doc.text, doc.encoding);
        const QString read = decodeFileTextAs(file.readAll(), doc.encoding.name).text;
        if (read != written)
            return QString("\"Ja\" wrote %1 into %2").arg(difference(read, written), doc.fileName);
        saved_.push_back({doc.fileName, written, doc.encoding});
    }
    if (cancelled)
        return {};

    // What must come back: each file once, in the order of the windows; one
    // too large to open is refused with a message and leaves a new window.
    QStringList kept;
    for (TForm1* form : order)
        if (const QString name = modelOf(form)->fileName; !name.isEmpty() && !kept.contains(name))
            kept.append(name);
    const bool large = isOn(Switch::LargeDocuments);
    QList<bool> refused;
    for (const QString& name : kept) {
        const SavedFile newest = newestSave(name);
        refused.append(!large && QFileInfo(name).size() > MemoEdit::MaxBytes + markLength(newest.encoding));
        if (refused.back())
            questions_.boxAnswers.push_back(BoxAnswer::Ok);
    }
    docs_.clear();
    main_.reset();
    // Closing the main window ended the program's event loop, which a real
    // run leaves there; the next window's loops must run again. The end is
    // forgotten when the application's loop itself comes to its end.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    start();
    QApplication::processEvents();
    const QList<TForm1*> reopened = main_->documents();
    if (reopened.size() != kept.size())
        return QString("%1 documents came back, %2 were open with files").arg(reopened.size()).arg(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        main_->mdiArea()->setActiveSubWindow(reopened[i]);
        if (refused[i]) {
            adoptNewDocument();
            continue;
        }
        if (reopened[i]->document()->fileName() != kept[i])
            return QString("document %1 came back as %2, it was %3")
                .arg(i + 1)
                .arg(reopened[i]->document()->fileName(), kept[i]);
        if (QString fault = readAgainIn(newestSave(kept[i])); !fault.isEmpty())
            return fault;
        count("document back in the last session");
    }
    return {};
}

// Object names of the commands, which trigger looks up. a picks one by its place, so a changed
// order or count alters what a seed replays.
const char* const kElements[] = {
    "H11", "H21", "H31", "H41", "H51", "H61", "Balken1", "Zeilenumbruch1", "Paragraph1",
    "zentrieren1", "eckigesBullet1", "rundesBullet1", "Dateibullet1", "ABC1", "abc2",
    "IIIIII1", "iiiiii2", "N1231", "Listeneintrag1", "Titel1", "HTMLGrundgerst1",
    "HTMLMarkierung1", "HEADMarkierung1", "BODYMarkierung1", "fett1", "kursiv1",
    "unterstrichen1", "vorformatiert1", "blinkend1", "Videosequenz1", "Sound1", "JavaScript1",
    "JavaApplet1", "CGIScript1", "OLEObjek1", "Zitat1", "Kommentar1", "Adresse1",
    "FormularBogen1", "Eingabezeile1", "Passwortzeile1", "Memobox1", "SubmitTaste1",
    "ResetTaste1"};

QString Trial::apply(const Operation& op) {
    DocModel* doc = current();
    switch (op.kind) {
    case OperationKind::Type:
        return type(op.text);
    case OperationKind::TypeReturn:
        return typeKey(Qt::Key_Return, "\n");
    case OperationKind::TypeTab:
        return typeKey(Qt::Key_Tab, "\t");
    case OperationKind::Paste:
    case OperationKind::PasteLarge: {
        if (!doc)
            return {};
        const QString text = op.kind == OperationKind::Paste
                                 ? op.text
                                 : QString("<P>lange Zeile mit Ä und €\r\n").repeated(200 + op.a % 1200);
        QGuiApplication::clipboard()->setText(text);
        trigger("EditPasteItem");
        return replaceSelection(*doc, crLf(text), false);
    }
    case OperationKind::SetCaret:
    case OperationKind::Select: {
        if (!doc)
            return {};
        qsizetype start = op.a % quint32(doc->text.size() + 1);
        qsizetype length = op.kind == OperationKind::Select ? op.b % quint32(doc->text.size() - start + 1) : 0;
        // Inside a line end or a surrogate pair no position exists.
        auto inside = [&](qsizetype p) {
            return p > 0 && p < doc->text.size() &&
                   ((doc->text[p - 1] == '\r' && doc->text[p] == '\n') || doc->text[p].isLowSurrogate());
        };
        if (inside(start))
            --start, ++length;
        if (inside(start + length))
            ++length;
        doc->form->Memo1->setSel(start, length);
        doc->start = start;
        doc->length = length;
        return {};
    }
    case OperationKind::KeyLeft:
    case OperationKind::KeyRight:
        return moveKey(op.kind == OperationKind::KeyRight);
    case OperationKind::Element:
        if (!doc)
            return {};
        return insertion(*doc, [&] { trigger(kElements[op.a % std::size(kElements)]); });
    case OperationKind::Link:
        return dialogCommand("Link1", okOrCancel(op.a % 4 != 0));
    case OperationKind::Anchor:
        if (!doc)
            return {};
        return insertion(*doc, [&] { trigger("Anker1"); });
    case OperationKind::Image:
        return dialogCommand("Bild1", [op](QDialog* dialog) {
            if (auto* edit = dialog->findChild<QLineEdit*>("Edit1"))
                edit->setText(op.a % 2 ? "bild.gif" : "");
            return okOrCancel(op.a % 4 != 0)(dialog);
        });
    case OperationKind::Colour:
    case OperationKind::HexColour:
        return dialogCommand(op.kind == OperationKind::Colour ? "Farbe1" : "FarbwertalsHex1",
                             [op](QDialog* dialog) {
                                 if (auto* colours = qobject_cast<QColorDialog*>(dialog))
                                     colours->setCurrentColor(QColor::fromRgb(op.b & 0xFFFFFF));
                                 if (op.a % 4 != 0)
                                     dialog->accept();
                                 else
                                     dialog->reject();
                                 return dialog->result();
                             });
    case OperationKind::Palette: {
        trigger("Sonderzeichen1");
        QToolButton* button = main_->BtnBottomDlg2->button(1 + int(op.a % 15));
        if (!doc) {
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            return {};
        }
        return insertion(*doc, [&] {
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
        });
    }
    case OperationKind::Table:
        return table(op);
    case OperationKind::Wizard:
        return docs_.size() < 6 ? wizard(op) : QString();
    case OperationKind::Undo:
        return undo();
    case OperationKind::Redo:
        return redo();
    case OperationKind::Find:
        return find(op, false);
    case OperationKind::FindNext:
        return find(op, true);
    case OperationKind::Replace:
        return replace(op, false);
    case OperationKind::ReplaceAll:
        return replace(op, true);
    case OperationKind::SwitchDocument:
        if (!docs_.empty())
            main_->mdiArea()->setActiveSubWindow(docs_[op.a % docs_.size()].form);
        return {};
    case OperationKind::NewDocument:
        if (docs_.size() >= 6)
            return {};
        trigger("FileNewItem");
        adoptNewDocument();
        return {};
    case OperationKind::Save:
        return doc ? save(*doc) : QString();
    case OperationKind::Close:
        return close(op);
    case OperationKind::Reopen:
        return reopen(op);
    case OperationKind::SaveEncoding:
        return saveEncoding(op);
    case OperationKind::Highlight:
    case OperationKind::Spelling:
    case OperationKind::LargeDocuments: {
        const Switch which = op.kind == OperationKind::Highlight ? Switch::Highlight
                             : op.kind == OperationKind::Spelling ? Switch::SpellAsYouType
                                                                  : Switch::LargeDocuments;
        questions_.boxAnswers.push_back(BoxAnswer::Ok);
        main_->settings().setOn(which, !main_->settings().isOn(which));
        return {};
    }
    case OperationKind::Backspace:
    case OperationKind::Delete:
        return erase(op.kind == OperationKind::Backspace);
    case OperationKind::ShiftSelect:
        return shiftSelect(op);
    case OperationKind::CutCopy:
        return cutOrCopy(op);
    case OperationKind::CloseTags:
    case OperationKind::AutoIndent: {
        const Switch which = op.kind == OperationKind::CloseTags ? Switch::CloseTags : Switch::AutoIndent;
        main_->settings().setOn(which, !isOn(which));
        return {};
    }
    case OperationKind::TypeEndTag:
        return type("</");
    case OperationKind::IndentedLine:
        if (!doc)
            return {};
        // The second Enter is on an indented line.
        typeReturn(*doc);
        type(op.text);
        typeReturn(*doc);
        return type("x");
    case OperationKind::GoToLine:
        return goToLine(op);
    case OperationKind::CaretInTag:
        return caretInTag(op);
    case OperationKind::FindInFiles:
        return findInFiles(op);
    case OperationKind::Session:
        return session(op);
    case OperationKind::UndoRedo:
        if (QString fault = undo(); !fault.isEmpty())
            return fault;
        return redo();
    }
    return {};
}

QString Trial::checkDocument(const DocModel& doc) {
    MemoEdit* memo = doc.form->Memo1;
    const QString name = doc.form->caption();
    if (memo->text() != doc.text)
        return name + " holds " + difference(memo->text(), doc.text);
    if (memo->selStart() != doc.start || memo->selLength() != doc.length)
        return QString("%1: selection %2+%3 instead of %4+%5")
            .arg(name)
            .arg(memo->selStart())
            .arg(memo->selLength())
            .arg(doc.start)
            .arg(doc.length);
    const bool modified = doc.form->document()->isModified();
    if (modified != doc.form->isWindowModified())
        return name + ": the changed mark differs from the document";
    if (modified != doc.modified())
        return QString("%1 counts as %2").arg(name, modified ? "changed" : "unchanged");
    if (doc.form->document()->fileName() != doc.fileName)
        return name + " names another file";
    return {};
}

QString Trial::check() {
    QList<TForm1*> forms = main_->documents();
    if (forms.size() != qsizetype(docs_.size()))
        return QString("%1 document windows instead of %2").arg(forms.size()).arg(docs_.size());
    // Looks at each document and not just the active one, so that an operation that reached a
    // wrong window is found at the step that did it.
    for (const DocModel& doc : docs_) {
        // Comes before checkDocument follows the pointer, which could lead to a window that is
        // gone.
        if (!forms.contains(doc.form))
            return "a document window is missing";
        if (QString fault = checkDocument(doc); !fault.isEmpty())
            return fault;
    }
    if (!questions_.unexpected.isEmpty())
        return "unexpected question: " + questions_.unexpected.join("; ");
    return {};
}

QString Trial::step(const Operation& op) {
    QString fault = apply(op);
    QApplication::processEvents();
    for (DocModel& doc : docs_)
        noteAfter(doc);
    if (fault.isEmpty())
        fault = check();
    // Whatever was not asked stays unasked.
    questions_.boxAnswers.clear();
    questions_.fileAnswers.clear();
    questions_.dialogAnswers.clear();
    return fault;
}

} // namespace

TrialResult runTrial(const std::vector<Operation>& operations, bool verbose) {
    QStringList warnings;
    g_warnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    TrialResult result;
    {
        Trial trial(verbose);
        // Two documents to begin with.
        for (int i = 0; i < 2 && result.fault.isEmpty(); ++i)
            result.fault = trial.step({OperationKind::NewDocument});
        for (size_t i = 0; i < operations.size() && result.fault.isEmpty(); ++i) {
            if (verbose)
                std::printf("%zu. %s\n", i + 1, qPrintable(describe(operations[i])));
            result.fault = trial.step(operations[i]);
            if (result.fault.isEmpty() && !warnings.isEmpty())
                result.fault = "warning: " + warnings.join("; ");
            result.stepsRun = int(i + 1);
            if (!result.fault.isEmpty())
                result.failedStep = int(i);
        }
        result.checksRun = trial.checksRun();
        if (result.fault.isEmpty() == false && result.failedStep < 0)
            result.failedStep = 0;
    }
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    return result;
}
