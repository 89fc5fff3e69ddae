#include "recovery.h"

#include "atomic_file.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "timing.h"
#include "turn_budget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kLockName[] = "lock";
const char kWatcherName[] = "Sicherung";
const char kQuestion[] = "Tagwright wurde nicht ordnungsgemäß beendet. Sollen die ungesicherten "
                         "Texte wiederhergestellt werden?";
const char kDamagedNote[] = "Defekte Sicherung übergangen";
const char kFailure[] = "Die Sicherung ungesicherter Texte ist nicht möglich: %1.\n\n"
                        "Tagwright arbeitet weiter, aber nach einem Absturz sind Änderungen, "
                        "die nicht gespeichert wurden, verloren.";

// Why the recovery folder cannot be written, in the user's words.
QString failureReason(int error, const QString& folder) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QString("keine Schreibrechte im Ordner %1").arg(folder);
    case EROFS:
        return QString("der Ordner %1 liegt auf einem schreibgeschützten Datenträger").arg(folder);
    case ENOSPC:
    case EDQUOT:
        return QString("der Datenträger des Ordners %1 ist voll").arg(folder);
    case ENOTDIR:
    case EEXIST:
        return QString("ein Teil des Pfads %1 ist kein Ordner").arg(folder);
    default:
        return QString("Fehler %1 beim Schreiben in den Ordner %2").arg(error).arg(folder);
    }
}

// Texts of at least this many characters are snapshotted off the window's
// thread.
constexpr int kLargeSnapshot = 256 * 1024;
// A text of up to this many characters is copied in one go (under a
// millisecond); a longer one line by line, for its share of each turn of the
// event loop (see TurnSlice), so that the window goes on between the parts.
constexpr int kCopyAtOnce = 2 * 1024 * 1024;
// Lines copied between two looks at the clock.
constexpr int kLinesBetweenLooks = 64;

// Writes the snapshots of large texts one after another, in the order they
// were taken.
QThreadPool& snapshotWriter() {
    static QThreadPool* writer = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *writer;
}

// Whether a snapshot is being written (or waits for it): whatever comes after
// it for the same file is then the writer's too, so that it stays in order.
bool writerIsBusy() {
    return snapshotWriter().activeThreadCount() > 0;
}

// Follows one document window: snapshots it a while after a change, and
// removes its snapshot when the document is saved or the window goes.
class SnapshotWatcher : public QObject {
public:
    SnapshotWatcher(TForm1* window, QString path, Recovery* recovery)
        : QObject(window), window_(window), path_(std::move(path)), recovery_(recovery) {
        setObjectName(kWatcherName);
        for (QTimer* timer : {&idle_, &longest_}) {
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, &SnapshotWatcher::snapshotNow);
        }
        idle_.setInterval(editorTiming().recoveryIdleMs);
        longest_.setInterval(editorTiming().recoveryLongestMs);
        nextSlice_.setSingleShot(true);
        nextSlice_.setInterval(0);
        connect(&nextSlice_, &QTimer::timeout, this, &SnapshotWatcher::copySlice);
        QTextDocument* text = window->Memo1->document();
        connect(text, &QTextDocument::contentsChanged, this, &SnapshotWatcher::changed);
        connect(text, &QTextDocument::contentsChange, this, &SnapshotWatcher::textChanged);
        // An encoding chosen for the next save changes the document, not
        // its text.
        connect(window->document(), &Document::statusChanged, this, &SnapshotWatcher::changed);
        connect(window->document(), &Document::modificationChanged, this, [this](bool modified) {
            if (!modified)
                discard();
        });
    }
    ~SnapshotWatcher() override {
        // Without the run's recovery its session has gone, with the snapshot.
        if (recovery_)
            removeSnapshot();
    }

    void snapshotNow() {
        idle_.stop();
        longest_.stop();
        if (!window_ || !window_->document()->isModified()) {
            stopCopy();
            removeSnapshot();
            return;
        }
        const QTextDocument* text = window_->Memo1->document();
        if (text->characterCount() < kLargeSnapshot) {
            stopCopy();
            writeSmall();
            return;
        }
        // A large text: only its copy is taken here, in parts; its line
        // ends, its encoding and the writing are the writer's, while the
        // window goes on.
        if (!copying_) {
            copying_ = true;
            copy_.clear();
            copy_.reserve(text->characterCount());
        }
        copySlice();
    }

    // Whether the copy of a large text is still being taken.
    bool isCopying() const { return copying_; }

    // Takes the rest of the copy at once, when the snapshot has to be safe
    // before anything else happens.
    void finishCopy() {
        while (copying_)
            copySlice();
    }

private:
    // A small text is written at once, unless the write of an earlier
    // snapshot is still under way: then after it, by the writer.
    void writeSmall() {
        if (writerIsBusy()) {
            writeLater(window_->Memo1->document()->toRawText(), describe());
            return;
        }
        Snapshot snapshot = describe();
        snapshot.text = window_->Memo1->text();
        errno = 0;
        if (!writeFileAtomically(path_, snapshotBytes(snapshot)) && recovery_)
            recovery_->reportFailure(errno);
    }

    Snapshot describe() const {
        const Document* document = window_->document();
        return {document->fileName(), document->encoding(), QString(), document->fileLineEnds()};
    }

    // The next part of the copy. What is copied is always the start of the
    // text as it is now: an edit within it cuts it back to where the edit
    // begins, one behind it changes nothing copied yet. So the finished copy
    // is the whole text as it was when its last part was taken.
    void copySlice() {
        if (!copying_ || !window_)
            return;
        const TurnSlice turn;
        QTextDocument* text = window_->Memo1->document();
        const int end = text->characterCount() - 1; // without the last line's end
        if (copy_.isEmpty() && end <= kCopyAtOnce)
            copy_ = text->toRawText();
        else
            copyLines(*text, turn);
        if (copy_.size() < end) {
            nextSlice_.start();
            return;
        }
        copying_ = false;
        writeLater(std::exchange(copy_, QString()), describe());
    }

    // Copies on until the turn's time is up, line by line (a text cursor
    // would lay out the lines it ends in).
    void copyLines(const QTextDocument& text, const TurnSlice& turn) {
        QTextBlock line = text.findBlock(int(copy_.size()));
        qsizetype offset = copy_.size() - line.position();
        for (int lines = 1; line.isValid(); ++lines) {
            copy_ += QStringView(line.text()).sliced(offset);
            offset = 0;
            line = line.next();
            if (line.isValid())
                copy_ += QChar::ParagraphSeparator;
            if (lines % kLinesBetweenLooks == 0 && turn.timeIsUp())
                break;
        }
    }

    void textChanged(int position, int, int) {
        if (copying_ && position < copy_.size())
            copy_.truncate(position);
    }

    void stopCopy() {
        nextSlice_.stop();
        copying_ = false;
        copy_ = QString();
    }

    void changed() {
        if (!recovery_ || !recovery_->isEnabled())
            return;
        idle_.start();
        if (!longest_.isActive())
            longest_.start();
    }

    void discard() {
        idle_.stop();
        longest_.stop();
        stopCopy();
        removeSnapshot();
    }

    // The snapshot goes, after any write of it that is still under way: then
    // the writer removes it, and the window does not wait for that.
    void removeSnapshot() {
        if (writerIsBusy())
            snapshotWriter().start([path = path_] { QFile::remove(path); });
        else
            QFile::remove(path_);
    }

    void writeLater(QString rawText, Snapshot snapshot) {
        QPointer<Recovery> recovery = recovery_;
        snapshotWriter().start([rawText = std::move(rawText), snapshot = std::move(snapshot),
                                path = path_, recovery]() mutable {
            snapshot.text = MemoEdit::toCrLf(std::move(rawText));
            errno = 0;
            const bool written = writeFileAtomically(path, snapshotBytes(snapshot));
            const int error = errno;
            if (!written)
                QMetaObject::invokeMethod(QCoreApplication::instance(), [recovery, error] {
                    if (recovery)
                        recovery->reportFailure(error);
                });
        });
    }

    QPointer<TForm1> window_;
    QString path_;
    QPointer<Recovery> recovery_;
    QTimer idle_;
    QTimer longest_;
    QTimer nextSlice_;
    bool copying_ = false;
    QString copy_; // the start of the text copied so far
};

bool lockExclusively(int fd) {
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

// A session folder and the lock that says whether its run is alive. The
// lock is a kernel file lock, which goes with the process however it ends.
class Recovery::Session {
public:
    ~Session() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // A new session of this run, already locked when it becomes visible.
    static std::unique_ptr<Session> create(const QString& root) {
        const QString id = QString("%1-%2-%3")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch())
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        const QString building = root + "/.neu-" + id;
        // Unsaved texts are the user's alone.
        if (!QDir().mkpath(building) || ::chmod(QFile::encodeName(building).constData(), 0700) != 0)
            return nullptr;
        auto session = std::unique_ptr<Session>(new Session(building));
        session->fd_ = ::open(QFile::encodeName(building + '/' + kLockName).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        if (session->fd_ < 0 || !lockExclusively(session->fd_) ||
            ::write(session->fd_, pid.constData(), pid.size()) != pid.size() ||
            !QDir(root).rename(".neu-" + id, id)) {
            const int error = errno;
            session->remove();
            errno = error;
            return nullptr;
        }
        session->path_ = root + '/' + id;
        return session;
    }

    // The session of another run, locked for this one, when that run is no
    // longer alive; null while it is.
    static std::unique_ptr<Session> claim(const QString& path) {
        auto session = std::unique_ptr<Session>(new Session(path));
        session->fd_ =
            ::open(QFile::encodeName(path + '/' + kLockName).constData(), O_RDWR | O_CLOEXEC);
        if (session->fd_ < 0 || !lockExclusively(session->fd_))
            return nullptr;
        return session;
    }

    const QString& path() const { return path_; }

    QStringList snapshotFiles() const {
        QStringList files;
        for (const QString& name : QDir(path_).entryList({"*.json"}, QDir::Files, QDir::Name))
            files.append(path_ + '/' + name);
        return files;
    }

    // Snapshots first, the lock last, then the folder.
    void remove() {
        QDir folder(path_);
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            if (name != kLockName)
                folder.remove(name);
        folder.remove(kLockName);
        QDir().rmdir(path_);
    }

private:
    explicit Session(QString path) : path_(std::move(path)) {}

    QString path_;
    int fd_ = -1;
};

Recovery::Recovery(TMainForm* mainForm) : QObject(mainForm), mainForm_(mainForm) {}

Recovery::~Recovery() {
    waitForWrites();
    // A normal end: nothing is left to recover.
    if (session_)
        session_->remove();
}

QString Recovery::directory() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + "/.local/state";
    return state + "/tagwright/recovery";
}

bool Recovery::openSession() {
    errno = 0;
    session_ = Session::create(directory());
    if (!session_)
        reportFailure(errno);
    sessionPath_ = session_ ? session_->path() : QString();
    return session_ != nullptr;
}

void Recovery::watch(TForm1* window) {
    // The session is made for the run's first document.
    if (!session_ && !openSession())
        return;
    const QString path = sessionPath_ + QString("/dokument-%1.json").arg(nextSnapshot_++);
    new SnapshotWatcher(window, path, this);
}

namespace {

SnapshotWatcher* watcherOf(TForm1* window) {
    return static_cast<SnapshotWatcher*>(
        window->findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly));
}

} // namespace

void Recovery::snapshotNow(TForm1* window) {
    if (SnapshotWatcher* watcher = watcherOf(window))
        watcher->snapshotNow();
}

void Recovery::waitForWrites() const {
    snapshotWriter().waitForDone();
}

bool Recovery::snapshotsUnderWay() const {
    for (const QObject* object : mainForm_->findChildren<QObject*>(kWatcherName))
        if (static_cast<const SnapshotWatcher*>(object)->isCopying())
            return true;
    return false;
}

void Recovery::forget(TForm1* window) {
    delete watcherOf(window);
}

Recovery::Found Recovery::claimAbandonedSessions() const {
    Found found;
    const QDir root(directory());
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The own session's lock is held, so it is never claimed.
        std::unique_ptr<Session> session = Session::claim(root.filePath(name));
        if (!session)
            continue;
        for (const QString& file : session->snapshotFiles()) {
            QFile snapshotFile(file);
            std::optional<Snapshot> snapshot;
            if (snapshotFile.open(QIODevice::ReadOnly))
                snapshot = parseSnapshot(snapshotFile.readAll());
            if (snapshot)
                found.snapshots.push_back(*snapshot);
            else
                ++found.damaged;
        }
        found.sessions.push_back(std::move(session));
    }
    return found;
}

void Recovery::reportFailure(int error) {
    if (failureReported_)
        return;
    failureReported_ = true;
    const QString text = QString(kFailure).arg(failureReason(error, directory()));
    questions().messageBox(mainForm_, {"Warnung", text, BoxIcon::Exclamation, BoxButtons::Ok});
}

void Recovery::offerRestore() {
    Found found = claimAbandonedSessions();
    if (!found.snapshots.empty()) {
        const BoxAnswer answer = questions().messageBox(
            mainForm_, {"Bestätigen", kQuestion, BoxIcon::Question, BoxButtons::YesNo});
        if (answer == BoxAnswer::Yes)
            found.damaged += restore(found.snapshots);
    }
    waitForWrites();
    for (const std::unique_ptr<Session>& session : found.sessions)
        session->remove();
    if (found.damaged > 0)
        mainForm_->setStatus(kDamagedNote);
}

int Recovery::restore(const std::vector<Snapshot>& snapshots) {
    int failed = 0;
    for (const Snapshot& snapshot : snapshots) {
        mainForm_->FileNew();
        TForm1* window = mainForm_->CurrentDocument();
        if (!window->document()->restore(snapshot.text, snapshot.fileName, snapshot.encoding,
                                         snapshot.lineEnds)) {
            // A text the document cannot hold: the empty window goes again.
            ++failed;
            window->close();
            continue;
        }
        // Safe in this run's session before the old one goes.
        snapshotNow(window);
        if (SnapshotWatcher* watcher = watcherOf(window))
            watcher->finishCopy();
    }
    mainForm_->showDocumentEncoding();
    return failed;
}
