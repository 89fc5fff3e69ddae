/*
 * Drives a separate editor process from outside and follows it through what it prints.
 * EditorProcess turns the tab-separated lines on the editor's standard output into an EditorView,
 * while the free functions send keys, text and clicks through xdotool and handle the clipboard.
 * Parsing happens in read(), which runs when view(), waitFor(), errors() or kill() asks for it, so
 * the view is as fresh as the last such call.
 */
#include "soak_desktop.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <csignal>
#include <optional>

namespace {

constexpr int kKeyDelayMs = 15;

// True only when the tool ends normally with exit code 0 within 20 seconds; the output is left
// untouched otherwise.
bool xdotool(const QStringList& arguments, QString* output = nullptr) {
    QProcess tool;
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    return true;
}

} // namespace

bool EditorProcess::start() {
    kill();
    // Cleared after kill(), because kill() still reads the old process's last output into these
    // members.
    view_ = {};
    pending_.clear();
    errors_.clear();
    process_.setProgram(program_);
    process_.setArguments({});
    process_.start();
    return process_.waitForStarted(10000);
}

void EditorProcess::kill() {
    // Without a process the id is 0, and a signal sent to 0 would hit the driver's own process
    // group.
    if (process_.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(10000);
    read();
}

void EditorProcess::read() {
    errors_ += process_.readAllStandardError();
    pending_ += process_.readAllStandardOutput();
    qsizetype end;
    // Only whole lines are decoded. "Feld\tUTF" waits in pending_ until "-8\n" arrives, so a
    // character split between two reads stays intact too.
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QStringList fields = QString::fromUtf8(pending_.left(end)).split('\t');
        pending_.remove(0, end + 1);
        const QString& kind = fields.first();
        // "Dokumente\t1\ta\t0\tb\t1" gives current 1, window a unchanged and window b changed; a
        // caption without its mark is dropped.
        if (kind == "Dokumente" && fields.size() >= 2) {
            view_.current = fields[1].toInt();
            view_.windows.clear();
            for (int i = 2; i + 1 < fields.size(); i += 2)
                view_.windows.append({fields[i], fields[i + 1] == "1"});
        } else if (kind == "Feld") {
            view_.field = fields.value(1);
        } else if (kind == "Frage") {
            view_.question = fields.value(1);
        } else if (kind == "Frage-Ende") {
            view_.question.clear();
        } else if (kind == "Dialog") {
            view_.dialog = fields.value(1);
        } else if (kind == "Dialog-Ende") {
            view_.dialog.clear();
        } else if (kind == "bereit") {
            view_.ready = true;
        }
    }
}

const EditorView& EditorProcess::view() {
    read();
    return view_;
}

bool EditorProcess::waitFor(const std::function<bool(const EditorView&)>& condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Also serves as the loop's short sleep.
        process_.waitForReadyRead(5);
        read();
        // Tested before the time and the process state, so output read from an editor that has
        // just ended can still satisfy it.
        if (condition(view_))
            return true;
        if (clock.elapsed() > ms || process_.state() == QProcess::NotRunning)
            return false;
        QCoreApplication::processEvents();
    }
}

QString EditorProcess::errors() {
    read();
    return QString::fromLocal8Bit(errors_);
}

bool addKeysForTyping(const QString& folder) {
    static const char kSymbols[] = R"(xkb_symbols "extra" {
    key <FK13> { [ adiaeresis, Adiaeresis ] };
    key <FK14> { [ odiaeresis, Odiaeresis ] };
    key <FK15> { [ udiaeresis, Udiaeresis ] };
    key <FK16> { [ ssharp ] };
    key <FK17> { [ eacute, Eacute ] };
    key <FK18> { [ EuroSign ] };
    key <FK19> { [ Greek_omega, Greek_OMEGA ] };
    key <FK20> { [ Cyrillic_zhe, Cyrillic_ZHE ] };
    key <FK21> { [ U4E2D ] };
    key <FK22> { [ U1F600 ] };
};
)";
    // The path must fit the -I folder and the name soak(extra) below: xkbcomp looks for the
    // section "extra" in symbols/soak.
    if (!QDir(folder).mkpath("xkb/symbols"))
        return false;
    QFile file(folder + "/xkb/symbols/soak");
    // The array's size counts the terminating zero, which does not belong in the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(kSymbols) != qint64(sizeof kSymbols - 1))
        return false;
    // Flushes the text to disk before xkbcomp reads it.
    file.close();
    // The layout as it is, with these keys added.
    const QString script = QString("setxkbmap -print | "
                                   "sed 's/\\(xkb_symbols[^\"]*\"[^\"]*\\)\"/\\1+soak(extra)\"/' | "
                                   "xkbcomp -w 0 -I'%1/xkb' - \"$DISPLAY\"")
                               .arg(folder);
    // A shell is needed for the pipes; its result is that of xkbcomp, the last command. The sed
    // step turns "pc+us" into "pc+us+soak(extra)".
    return QProcess::execute("sh", {"-c", script}) == 0;
}

bool keys(const QStringList& strokes) {
    return xdotool(QStringList{"key", "--clearmodifiers", "--delay", QString::number(kKeyDelayMs)} +
                   strokes);
}

bool typeText(const QString& text) {
    // The "--" ends the options, so text beginning with a dash is typed as well.
    return xdotool({"type", "--delay", QString::number(kKeyDelayMs), "--", text});
}

bool clickInMainWindow(QPoint at, bool fromBottom) {
    QString output;
    if (!xdotool({"search", "--onlyvisible", "--name", "^Tagwright$", "getwindowgeometry",
                  "--shell", "%1"},
                 &output))
        return false;
    // Only the size counts: the position xdotool gives is the frame's.
    int height = 0;
    for (const QString& line : output.split('\n'))
        if (line.startsWith("HEIGHT="))
            height = line.mid(7).toInt();
    // With a height of 600, a point 10 from the bottom becomes y 590.
    const int y = fromBottom ? height - at.y() : at.y();
    return xdotool({"search", "--onlyvisible", "--name", "^Tagwright$", "mousemove", "--window",
                    "%1", QString::number(at.x()), QString::number(y), "click", "1"});
}

// Copying the same text again counts as no change, so `before` must differ from what is expected.
std::optional<QString> clipboardAfter(const QString& before, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        // News of another program's copy arrives as an event and would go unnoticed without this.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QString text = QGuiApplication::clipboard()->text();
        if (text != before)
            return text;
        QThread::msleep(10);
    }
    return std::nullopt;
}

void setClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    // On X11 the owner of the clipboard hands out its text on request, so the driver's events must
    // also run while the editor pastes.
    QCoreApplication::processEvents();
}

void pause(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}
