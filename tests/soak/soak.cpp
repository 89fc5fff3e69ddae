// The soak: the editor program on a real X11 display (x11.sh: Xvfb and
// openbox), driven by a seeded random sequence of real key strokes —
// typing, caret moves and selections, undo and redo, element commands, new
// documents, switching windows, encodings chosen in the status line, saving —
// and killed with SIGKILL at random moments. After each restart crash
// recovery must bring back every changed document exactly: its text as the
// last snapshot held it (after a pause nothing may be lost), its caption and
// its encoding. The editor's state is read back by keys and by what a user
// sees: each restored document is saved and the file's bytes compared with
// the model's, the captions and changed marks are those of its windows.
//
//   soak [--minutes M] [--seed S] [--steps N]
//
// It ends after M minutes (1 unless given) or N steps and prints the
// minutes, steps, kills, recoveries and faults; each fault with the seed and
// the steps since the last start of the editor, and how to replay them.

#include "soak_desktop.h"
#include "soak_model.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

// The editor snapshots a tenth of a second after typing stops; after this
// long without keys its snapshots hold every change.
constexpr int kSettleMs = 1000;
// Room between steps for the editor to take the keys.
constexpr int kStepMs = 40;
constexpr int kMaxDocuments = 5;
constexpr int kMaxText = 1500;

const QString kRecoveryQuestion = "Tagwright wurde nicht ordnungsgemäß beendet. Sollen die "
                                  "ungesicherten Texte wiederhergestellt werden?";
// Appended to every restored document before it is saved for the check, so
// that its bytes tell every encoding apart.
const QString kProbe = QString::fromUtf8("ä");

const QStringList kPlain = {"a", "b", "e", "n", "r", "s", "t", "x", "Z", "0", "7", " ",
                            " ", "<", ">", "&", "=", "/", "\"", ";", "#"};
const QStringList kWestern = {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß", "é", "€"};
const QStringList kOutsideCp1252 = {"Ω", "ж", "中", "😀"};

void print(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

struct Options {
    quint64 seed = QRandomGenerator::global()->generate64() % 1000000000000ULL;
    double minutes = 1;
    int steps = -1;
};

class Soak {
public:
    explicit Soak(const Options& options) : options_(options), random_(options.seed) {}
    int run();

private:
    // One random operation.
    void step();
    void typeSome();
    void pressKey(const QString& key, const QString& text);
    void moveCaret();
    void erase();
    void element();
    void undoOrRedo();
    void newDocument();
    void switchWindow();
    void chooseEncoding();
    void saveAs();
    void save();
    void settle();
    void killAndRecover();
    void verify();

    // Helpers.
    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % quint64(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    ModelDocument& doc() { return documents_[current_]; }
    void note(const QString& what);
    void fault(const QString& what);
    bool startEditor();
    void startAfresh();
    std::optional<QString> readText(bool expectEmpty);
    bool saveCurrentAs(const QString& path);
    bool saveCurrent();
    QByteArray fileBytes(const QString& path);
    void checkSaved(const QString& path);
    void answerUnexpectedQuestion();
    bool makeCurrent(int index);
    void settleAll();
    QString newPath() { return folder_.filePath(QString("seite-%1.htm").arg(++files_)); }

    Options options_;
    std::mt19937_64 random_;
    EditorProcess editor_{SOAK_EDITOR};
    QTemporaryDir folder_;
    QList<ModelDocument> documents_;
    int current_ = -1;
    int files_ = 0;
    QStringList log_; // the steps since the editor last started
    int stepsRun_ = 0;
    int kills_ = 0;
    int recoveries_ = 0; // starts that restored documents
    int restored_ = 0;   // documents restored
    int faults_ = 0;
};

void Soak::note(const QString& what) {
    log_.append(QString("%1: %2").arg(stepsRun_).arg(what));
}

void Soak::fault(const QString& what) {
    ++faults_;
    print(QString("FEHLER nach Schritt %1 (Startwert %2): %3").arg(stepsRun_).arg(options_.seed).arg(what));
    print("  Schritte seit dem letzten Start des Editors:");
    for (const QString& line : log_)
        print("    " + line);
    for (int i = 0; i < documents_.size(); ++i)
        print(QString("  Modell %1: %2").arg(i).arg(describeState(documents_[i].state)));
    print(QString("  Wiederholen: make soak SEED=%1 SOAK_STEPS=%2").arg(options_.seed).arg(stepsRun_));
    // A picture of the screen, when asked for, into that folder.
    const QString shots = qEnvironmentVariable("SOAK_SCREENSHOTS");
    if (!shots.isEmpty())
        QProcess::execute("import", {"-window", "root", QString("%1/fehler-%2.png").arg(shots).arg(faults_)});
    const QString errors = editor_.errors().trimmed();
    if (!errors.isEmpty())
        print("  Fehlerausgabe des Editors: " + errors.right(2000));
}

bool Soak::startEditor() {
    log_.clear();
    if (!editor_.start()) {
        print("soak: der Editor startet nicht");
        return false;
    }
    return true;
}

// A start with nothing to recover: no documents.
void Soak::startAfresh() {
    editor_.kill();
    QDir(QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME")) + "/tagwright/recovery").removeRecursively();
    documents_.clear();
    current_ = -1;
    if (!startEditor() || !editor_.waitFor([](const EditorView& v) { return v.ready; }, 30000)) {
        fault("der Editor meldet sich nicht bereit");
        return;
    }
    pause(200);
    const EditorView& view = editor_.view();
    // Whatever windows a start opens, as they are.
    for (int i = 0; i < view.windows.size(); ++i) {
        ModelDocument document;
        documents_.append(document);
        current_ = i;
        if (!makeCurrent(i))
            return;
        const std::optional<QString> text = readText(false);
        doc().state.text = text.value_or(QString());
        doc().caret = doc().anchor = static_cast<int>(doc().state.text.size());
        doc().settle();
    }
    current_ = editor_.view().current;
}

// The current document's text, by the clipboard: all selected and copied,
// then the caret to the end. Nothing when the editor does not answer.
std::optional<QString> Soak::readText(bool expectEmpty) {
    static int count = 0;
    // The marker may still be on its way to the X server when the editor
    // copies; then the editor's copy is overwritten, and the soak asks again.
    for (int tries = 0; tries < 3; ++tries) {
        const QString marker = QString("soak-Markierung-%1").arg(++count);
        setClipboard(marker);
        pause(50);
        if (!keys({"ctrl+a", "ctrl+c", "ctrl+End"}))
            return std::nullopt;
        if (std::optional<QString> text = clipboardAfter(marker, expectEmpty ? 400 : 1500))
            return text;
    }
    // An empty text copies nothing: the clipboard keeps the marker.
    note("nichts kopiert: der Text gilt als leer");
    return QString();
}

bool Soak::makeCurrent(int index) {
    for (int tries = 0; tries <= documents_.size(); ++tries) {
        if (editor_.view().current == index)
            return true;
        const int before = editor_.view().current;
        keys({"ctrl+F6"});
        editor_.waitFor([before](const EditorView& v) { return v.current != before; }, 2000);
    }
    if (editor_.view().current == index)
        return true;
    QStringList shown;
    for (const EditorView::Window& window : editor_.view().windows)
        shown << window.caption + (window.changed ? "*" : "");
    fault(QString("Strg+F6 bringt das Fenster %1 nicht nach vorn; vorn ist %2 von %3")
              .arg(index).arg(editor_.view().current).arg(shown.join(" | ")));
    return false;
}

void Soak::settleAll() {
    for (ModelDocument& document : documents_)
        document.settle();
}

QByteArray Soak::fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Soak::checkSaved(const QString& path) {
    const QByteArray expected = savedBytes(doc().state.text, soakEncodings()[doc().state.encoding]);
    const QByteArray saved = fileBytes(path);
    if (saved != expected)
        fault(QString("gespeichert in %1: %2 statt %3")
                  .arg(path, QString::fromLatin1(saved.toHex(' ').left(300)),
                       QString::fromLatin1(expected.toHex(' ').left(300))));
}

void Soak::answerUnexpectedQuestion() {
    const QString question = editor_.view().question;
    if (question.isEmpty())
        return;
    fault("unerwartete Frage: " + question);
    keys({"Escape"});
    editor_.waitFor([](const EditorView& v) { return v.question.isEmpty(); }, 3000);
}

// "Speichern unter": the dialog, the path typed in its file name field.
bool Soak::saveCurrentAs(const QString& path) {
    keys({"alt+d", "u"});
    if (!editor_.waitFor([](const EditorView& v) { return !v.dialog.isEmpty(); }, 5000)) {
        fault("\"Speichern unter\" zeigt keinen Dateidialog");
        return false;
    }
    // The name through the clipboard: typed, its first letters may come
    // while the dialog still fills its list.
    setClipboard(path);
    pause(200);
    keys({"ctrl+a", "ctrl+v", "Return"});
    if (!editor_.waitFor([](const EditorView& v) { return v.dialog.isEmpty(); }, 5000)) {
        fault("der Dateidialog schließt nicht");
        keys({"Escape"});
        return false;
    }
    return true;
}

bool Soak::saveCurrent() {
    keys({"alt+d", "s"});
    return true;
}

void Soak::typeSome() {
    const bool unicode = soakEncodings()[doc().state.encoding].unicode;
    QString text;
    const int count = 1 + pick(8);
    for (int i = 0; i < count; ++i) {
        const int kind = pick(10);
        if (kind < 6)
            text += kPlain[pick(kPlain.size())];
        else if (kind < 9 || !unicode)
            text += kWestern[pick(kWestern.size())];
        else
            text += kOutsideCp1252[pick(kOutsideCp1252.size())];
    }
    note("tippe \"" + text + "\"");
    typeText(text);
    for (char32_t ch : text.toUcs4())
        doc().insert(QString::fromUcs4(&ch, 1));
}

void Soak::pressKey(const QString& key, const QString& text) {
    note("Taste " + key);
    keys({key});
    doc().insert(text);
}

void Soak::moveCaret() {
    const int kind = pick(6);
    const bool extend = chance(40);
    const QString shift = extend ? "shift+" : "";
    if (kind < 4) {
        const bool right = kind % 2 == 1;
        const int count = 1 + pick(4);
        note(QString("%1%2 ×%3").arg(shift, right ? "Right" : "Left").arg(count));
        QStringList strokes;
        for (int i = 0; i < count; ++i) {
            strokes << shift + (right ? "Right" : "Left");
            doc().move(right, extend);
        }
        keys(strokes);
    } else {
        const bool end = kind == 5;
        note(QString("%1ctrl+%2").arg(shift, end ? "End" : "Home"));
        keys({shift + (end ? "ctrl+End" : "ctrl+Home")});
        doc().moveTo(end ? static_cast<int>(doc().state.text.size()) : 0, extend);
    }
}

void Soak::erase() {
    const bool backwards = chance(60);
    note(backwards ? "BackSpace" : "Delete");
    keys({backwards ? "BackSpace" : "Delete"});
    doc().erase(backwards);
}

// An element command of the "Elemente" menu by its keys; the model takes
// the text the editor then shows.
void Soak::element() {
    static const QStringList kItems = {"b", "z", "p", "r"};
    const QString item = kItems[pick(kItems.size())];
    note("Elemente, " + item);
    keys({"alt+e", item});
    pause(kStepMs);
    answerUnexpectedQuestion();
    if (const std::optional<QString> text = readText(false))
        doc().adopt(*text);
}

void Soak::undoOrRedo() {
    const bool undo = chance(70);
    note(undo ? "Strg+Z" : "Strg+Umschalt+Z");
    keys({undo ? "ctrl+z" : "ctrl+shift+z"});
    pause(kStepMs);
    const std::optional<QString> text = readText(doc().state.text.size() <= 1);
    if (!text)
        return;
    doc().state.text = *text;
    doc().caret = doc().anchor = static_cast<int>(text->size());
    // Undo may reach the saved text again; the window's mark says so.
    pause(60);
    const EditorView& view = editor_.view();
    if (current_ < view.windows.size())
        doc().state.changed = view.windows[current_].changed;
    doc().remember();
}

void Soak::newDocument() {
    note("Datei, Neu");
    const int before = static_cast<int>(documents_.size());
    keys({"alt+d", "n"});
    if (!editor_.waitFor([before](const EditorView& v) { return v.windows.size() == before + 1; },
                         5000)) {
        fault("\"Neu\" öffnet kein Fenster");
        return;
    }
    documents_.append(ModelDocument());
    current_ = before;
    const std::optional<QString> text = readText(false);
    doc().state.text = text.value_or(QString());
    doc().caret = doc().anchor = static_cast<int>(doc().state.text.size());
    doc().settle();
}

// Another document window to the front: the next or the previous one, or
// (Strg+Tab) the one worked in before.
void Soak::switchWindow() {
    static const QStringList kKeys = {"ctrl+F6", "ctrl+shift+F6", "ctrl+Tab"};
    const QString key = kKeys[pick(kKeys.size())];
    note(key);
    const int before = current_;
    keys({key});
    editor_.waitFor([before](const EditorView& v) { return v.current != before; }, 1000);
    current_ = editor_.view().current;
    if (current_ < 0 || current_ >= documents_.size()) {
        fault(QString("nach %1 ist kein Dokument vorn (%2)").arg(key).arg(current_));
        current_ = before;
    }
}

// Another encoding for the next save, in the status line's encoding field:
// a click on it, then "Speichern als ...", the group and the encoding by
// arrow keys.
void Soak::chooseEncoding() {
    const int choice = pick(soakEncodings().size());
    const SoakEncoding& encoding = soakEncodings()[choice];
    note(QString("Kodierung %1%2").arg(QString::fromLatin1(encoding.name), encoding.byteOrderMark ? "-bom" : ""));
    // The field stands right of the 185 pixels of the first one, in the
    // status line at the bottom.
    if (!clickInMainWindow(QPoint(185 + 60, 11), true)) {
        fault("das Hauptfenster ist nicht zu finden");
        return;
    }
    pause(250);
    QStringList strokes{"Up", "Right"};
    for (int i = 0; i < encoding.group; ++i)
        strokes << "Down";
    strokes << "Right";
    for (int i = 0; i < encoding.item; ++i)
        strokes << "Down";
    strokes << "Return";
    keys(strokes);
    if (!editor_.waitFor([&encoding](const EditorView& v) { return fieldShows(v.field, encoding); },
                         2000)) {
        answerUnexpectedQuestion();
        fault("das Kodierungsfeld zeigt nach der Wahl: " + editor_.view().field);
        return;
    }
    // Even the encoding the document has: chosen, it counts as a change.
    doc().state.encoding = choice;
    doc().state.changed = true;
    doc().remember();
}

void Soak::saveAs() {
    const QString path = newPath();
    note("Speichern unter " + path);
    if (!saveCurrentAs(path))
        return;
    answerUnexpectedQuestion();
    const int index = current_;
    if (!editor_.waitFor([index, path](const EditorView& v) {
            return index < v.windows.size() && v.windows[index].caption == path &&
                   !v.windows[index].changed;
        })) {
        fault("nach dem Speichern heißt das Fenster nicht " + path);
        return;
    }
    doc().state.fileName = path;
    doc().state.changed = false;
    doc().remember();
    checkSaved(path);
}

void Soak::save() {
    note("Datei, Speichern");
    saveCurrent();
    const int index = current_;
    if (!editor_.waitFor([index](const EditorView& v) {
            return index < v.windows.size() && !v.windows[index].changed;
        })) {
        answerUnexpectedQuestion();
        fault("\"Speichern\" lässt das Dokument geändert");
        return;
    }
    doc().state.changed = false;
    doc().remember();
    checkSaved(doc().state.fileName);
}

void Soak::settle() {
    note("Pause");
    pause(kSettleMs);
    settleAll();
}

// The model's text, caption and changed mark of the current document
// against the editor's.
void Soak::verify() {
    note("Vergleich");
    const std::optional<QString> text = readText(doc().state.text.isEmpty());
    if (!text)
        return;
    doc().caret = doc().anchor = static_cast<int>(doc().state.text.size());
    pause(60);
    const EditorView& view = editor_.view();
    if (view.windows.size() != documents_.size() || view.current != current_) {
        fault(QString("%1 Fenster, vorn %2; erwartet %3, vorn %4")
                  .arg(view.windows.size()).arg(view.current).arg(documents_.size()).arg(current_));
        return;
    }
    const EditorView::Window& window = view.windows[current_];
    const QString caption = doc().state.fileName.isEmpty() ? "unbenannt" : doc().state.fileName;
    if (*text != doc().state.text || window.caption != caption ||
        window.changed != doc().state.changed) {
        fault(QString("der Editor zeigt %1, \"%2\"%3").arg(window.caption, *text,
                                                          window.changed ? " (geändert)" : ""));
        doc().adopt(*text);
    }
}

// What a restored window may be: one of the recent states of a document of
// the model, with that caption and those bytes.
struct Restored {
    QString caption;
    QString field; // the encoding field while it was in front
    QByteArray bytes;
    QString path;
};

bool matchesState(const Restored& window, const DocumentState& state) {
    const SoakEncoding& encoding = soakEncodings()[state.encoding];
    return state.changed &&
           window.caption == (state.fileName.isEmpty() ? "unbenannt" : state.fileName) &&
           fieldShows(window.field, encoding) &&
           window.bytes == savedBytes(state.text + kProbe, encoding);
}

// Each restored window to a document of its own (backtracking over the few
// there are); -1 where none is left.
bool assign(const QList<Restored>& windows, const QList<ModelDocument>& documents, int window,
            QList<int>& owner, QList<int>& state) {
    if (window == windows.size())
        return true;
    for (int d = 0; d < documents.size(); ++d) {
        if (owner.contains(d))
            continue;
        for (int s = 0; s < documents[d].recent.size(); ++s)
            if (matchesState(windows[window], documents[d].recent[s])) {
                owner[window] = d;
                state[window] = s;
                if (assign(windows, documents, window + 1, owner, state))
                    return true;
                owner[window] = -1;
            }
    }
    return false;
}

void Soak::killAndRecover() {
    const bool afterPause = chance(50);
    if (afterPause) {
        pause(kSettleMs);
        settleAll();
    }
    note(afterPause ? "SIGKILL nach der Pause" : "SIGKILL sofort");
    editor_.kill();
    ++kills_;
    const QStringList before = log_;

    bool mayAsk = false, mustAsk = false;
    for (const ModelDocument& document : documents_) {
        bool someChanged = false, allChanged = true;
        for (const DocumentState& state : document.recent) {
            someChanged |= state.changed;
            allChanged &= state.changed;
        }
        mayAsk |= someChanged;
        mustAsk |= allChanged && someChanged;
    }
    if (!startEditor())
        return;
    log_ = before;
    if (!editor_.waitFor([](const EditorView& v) { return v.ready || !v.question.isEmpty(); },
                         30000)) {
        fault("der Editor startet nach dem Abbruch nicht");
        startAfresh();
        return;
    }
    const QString question = editor_.view().question;
    if (!question.isEmpty()) {
        if (question != kRecoveryQuestion || !mayAsk)
            fault("beim Start die Frage: " + question);
        // "Ja", once the box has the keyboard.
        for (int tries = 0; tries < 10 && !editor_.view().question.isEmpty(); ++tries) {
            pause(300);
            keys({"alt+j"});
            editor_.waitFor([](const EditorView& v) { return v.question.isEmpty(); }, 1000);
        }
        if (!editor_.waitFor([](const EditorView& v) { return v.ready; }, 30000)) {
            fault("nach der Antwort \"Ja\" wird der Editor nicht bereit");
            startAfresh();
            return;
        }
    } else if (mustAsk) {
        fault("nach dem Abbruch fragt der Editor nicht nach ungesicherten Texten");
    }
    pause(200);

    // Each restored window: the probe typed at its end, then saved, under
    // its own name or a new one.
    QList<Restored> windows;
    const int count = static_cast<int>(editor_.view().windows.size());
    QList<ModelDocument> model = documents_;
    documents_ = QList<ModelDocument>(count);
    for (int i = 0; i < count; ++i) {
        current_ = i;
        if (!makeCurrent(i)) {
            startAfresh();
            return;
        }
        // A restored document names its encoding in the field, which
        // follows the window in front.
        pause(60);
        editor_.waitFor([](const EditorView& v) { return v.field.startsWith("Zeichenkodierung: "); },
                        1000);
        Restored window{editor_.view().windows[i].caption, editor_.view().field, {}, {}};
        if (!editor_.view().windows[i].changed)
            fault("ein wiederhergestelltes Dokument gilt als ungeändert: " + window.caption);
        keys({"ctrl+End"});
        typeText(kProbe);
        window.path = window.caption == "unbenannt" ? newPath() : window.caption;
        if (window.caption == "unbenannt" ? !saveCurrentAs(window.path) : !saveCurrent()) {
            startAfresh();
            return;
        }
        if (!editor_.waitFor([i](const EditorView& v) { return !v.windows.value(i).changed; })) {
            answerUnexpectedQuestion();
            fault("das wiederhergestellte Dokument " + window.caption + " lässt sich nicht speichern");
            startAfresh();
            return;
        }
        window.bytes = fileBytes(window.path);
        windows.append(window);
    }

    QList<int> owner(count, -1), state(count, -1);
    if (!assign(windows, model, 0, owner, state)) {
        QString shown;
        for (const Restored& window : windows)
            shown += QString("\n    %1 (%2): %3")
                         .arg(window.caption, window.field, QString::fromUtf8(window.bytes).left(300));
        documents_ = model;
        fault("wiederhergestellt wurde nicht, was die Dokumente zuletzt waren:" + shown);
        startAfresh();
        return;
    }
    for (int d = 0; d < model.size(); ++d) {
        if (owner.contains(d))
            continue;
        bool mayBeGone = false;
        for (const DocumentState& s : model[d].recent)
            mayBeGone |= !s.changed;
        if (!mayBeGone) {
            documents_ = model;
            fault("nicht wiederhergestellt: " + describeState(model[d].state));
            startAfresh();
            return;
        }
    }
    for (int i = 0; i < count; ++i) {
        ModelDocument& restored = documents_[i];
        restored.state = model[owner[i]].recent[state[i]];
        restored.state.text += kProbe;
        restored.state.fileName = windows[i].path;
        restored.state.changed = false;
        restored.caret = restored.anchor = static_cast<int>(restored.state.text.size());
        restored.settle();
    }
    recoveries_ += count > 0 ? 1 : 0;
    restored_ += count;
    note(QString("%1 Dokumente wiederhergestellt").arg(count));
    current_ = editor_.view().current;
}

void Soak::step() {
    ++stepsRun_;
    if (current_ < 0 || documents_.isEmpty()) {
        newDocument();
        return;
    }
    enum Kind { Type, Enter, Tab, Move, Erase, Element, Undo, New, Switch, Encoding, SaveAs,
                Save, Settle, Kill, Verify };
    static const std::vector<std::pair<Kind, int>> kWeights = {
        {Type, 26}, {Enter, 6}, {Tab, 3},      {Move, 14},     {Erase, 8},
        {Element, 4}, {Undo, 5}, {New, 3},     {Switch, 5},    {Encoding, 4},
        {SaveAs, 4}, {Save, 2},  {Settle, 3},  {Kill, 4},      {Verify, 4}};
    int total = 0;
    for (const auto& [kind, weight] : kWeights)
        total += weight;
    int roll = pick(total);
    Kind kind = Type;
    for (const auto& [k, weight] : kWeights) {
        if (roll < weight) {
            kind = k;
            break;
        }
        roll -= weight;
    }
    const bool full = doc().state.text.size() > kMaxText;
    switch (kind) {
    case Type: full ? erase() : typeSome(); break;
    case Enter: full ? erase() : pressKey("Return", "\n"); break;
    case Tab: full ? erase() : pressKey("Tab", "\t"); break;
    case Move: moveCaret(); break;
    case Erase: erase(); break;
    case Element: full ? erase() : element(); break;
    case Undo: undoOrRedo(); break;
    case New: documents_.size() < kMaxDocuments ? newDocument() : switchWindow(); break;
    case Switch: switchWindow(); break;
    case Encoding: chooseEncoding(); break;
    case SaveAs: saveAs(); break;
    case Save: doc().state.fileName.isEmpty() ? saveAs() : save(); break;
    case Settle: settle(); break;
    case Kill: killAndRecover(); break;
    case Verify: verify(); break;
    }
    pause(kStepMs);
    answerUnexpectedQuestion();
}

int Soak::run() {
    if (!folder_.isValid() || soakEncodings().isEmpty()) {
        print("soak: kein temporärer Ordner oder keine Kodierungen");
        return 2;
    }
    print(QString("Soak: Startwert %1, %2").arg(options_.seed)
              .arg(options_.steps >= 0 ? QString("%1 Schritte").arg(options_.steps)
                                       : QString("%1 Minuten").arg(options_.minutes)));
    if (!addKeysForTyping(folder_.path())) {
        print("soak: die Tastenbelegung lässt sich nicht erweitern (setxkbmap, xkbcomp)");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    startAfresh();
    const qint64 limit = static_cast<qint64>(options_.minutes * 60000);
    while (options_.steps >= 0 ? stepsRun_ < options_.steps : clock.elapsed() < limit) {
        if (!editor_.running()) {
            fault("der Editor ist beendet");
            startAfresh();
        }
        step();
    }
    editor_.kill();
    print(QString("Soak: %1 Minuten, %2 Schritte, %3 Abbrüche (SIGKILL), %4 Wiederherstellungen "
                  "mit %5 Dokumenten, %6 Fehler (Startwert %7)")
              .arg(clock.elapsed() / 60000.0, 0, 'f', 1)
              .arg(stepsRun_).arg(kills_).arg(recoveries_).arg(restored_).arg(faults_)
              .arg(options_.seed));
    return faults_ == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Options options;
    const QStringList arguments = application.arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString& name = arguments[i];
        const QString& value = arguments[i + 1];
        if (name == "--minutes")
            options.minutes = value.toDouble();
        else if (name == "--seed")
            options.seed = value.toULongLong();
        else if (name == "--steps")
            options.steps = value.toInt();
        else {
            std::fprintf(stderr, "soak [--minutes M] [--seed S] [--steps N]\n");
            return 2;
        }
    }
    return Soak(options).run();
}
