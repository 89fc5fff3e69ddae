#include "copy_files.h"

#include "dos_drives.h"
#include "file_access.h"
#include "install_state.h"
#include "lzexpand.h"
#include "messages.h"
#include "replacement_file.h"
#include "setup_description.h"
#include "shared_operations.h"
#include "window_system.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QChar backslash = QLatin1Char('\\');

// --- Destinations and names --------------------------------------------------

std::optional<QString> destinationPrefix(DestinationCode code) {
    const InstallState& state = installState();
    switch (code.kind) {
    case DestinationCode::Kind::System:
        return state.systemDirectory;
    case DestinationCode::Kind::Windows:
        return state.windowsDirectory;
    case DestinationCode::Kind::Number:
        break;
    }
    if (code.number == 0)
        return state.targetDrive + state.targetDirectory;
    if (code.number < 1 || code.number > maxSubdirectories ||
        state.subdirectories[std::size_t(code.number - 1)].isEmpty())
        return std::nullopt;
    return state.targetDrive + state.subdirectories[std::size_t(code.number - 1)];
}

// A name from INSTALL.INI must stay inside the directory it is meant for.
bool acceptName(const QString& name) {
    if (!dos::leadsOutside(name))
        return true;
    ShowErrorMessage(IDS_NAME_OUTSIDE, name);
    return false;
}

// A path that does not fit is refused rather than cut.
bool acceptLength(const QString& dosPath) {
    if (dosPath.size() <= maxPathLength)
        return true;
    ShowErrorMessage(IDS_PATH_TOO_LONG, dosPath);
    return false;
}

// The DOS path of the destination file, after every check on it.
std::optional<QString> targetPath(DestinationCode code, const QString& sourceName,
                                  const QString& fileName) {
    const std::optional<QString> prefix = destinationPrefix(code);
    if (!prefix) {
        ShowErrorMessage(IDS_NO_SUBDIRECTORY, sourceName);
        return std::nullopt;
    }
    const QString path = *prefix + fileName;
    if (!acceptLength(path))
        return std::nullopt;
    return path;
}

bool mustSkip(const QString& overwriteFlag, const QString& target) {
    return !HasLetterJ(overwriteFlag) && dos::fileExists(target);
}

void sendProgress() {
    const InstallState& state = installState();
    SendMessage(state.statusWindow, WM_USER + 1,
                ProgressPercentage(state.bytesCopied, state.bytesNeeded), 0);
}

// --- Plain copying -------------------------------------------------------------

// Copies up to a given number of bytes, fewer only at the end of the source;
// -1 when reading or writing fails. Where the kernel can copy between the
// files itself, the bytes never pass through the chunk; otherwise they go
// through it, one chunk at a time.
class FileCopier {
public:
    FileCopier(int in, int out, char* chunk) : in_(in), out_(out), chunk_(chunk) {}

    bool inKernel() const { return kernelCopy_; }

    ssize_t copy(std::size_t count) {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t step = kernelCopy_ ? kernelStep(count - done) : bufferStep(count - done);
            if (step < 0)
                return -1;
            if (step == 0)
                break;
            done += std::size_t(step);
        }
        return ssize_t(done);
    }

private:
    ssize_t kernelStep(std::size_t count) {
        for (;;) {
            const ssize_t copied = ::copy_file_range(in_, nullptr, out_, nullptr, count, 0);
            if (copied >= 0) {
                triedKernel_ = true;
                return copied;
            }
            if (errno == EINTR)
                continue;
            // Files the kernel cannot copy between go through the chunk.
            if (!triedKernel_ && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                  errno == EOPNOTSUPP || errno == EBADF)) {
                kernelCopy_ = false;
                return bufferStep(count);
            }
            return -1;
        }
    }

    ssize_t bufferStep(std::size_t count) {
        triedKernel_ = true;
        ssize_t got;
        do
            got = ::read(in_, chunk_, std::min<std::size_t>(count, copyChunkSize));
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return got;
        for (ssize_t written = 0; written < got;) {
            const ssize_t step = ::write(out_, chunk_ + written, std::size_t(got - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return -1;
            written += step;
        }
        return got;
    }

    int in_;
    int out_;
    char* chunk_;
    bool kernelCopy_ = true;
    bool triedKernel_ = false;
};

// How much the kernel copies in one go: more while a piece takes less than a
// few milliseconds, less when one takes long, so that a fast disk is not
// slowed down by many small copies and a slow one still shows its progress
// often. Pieces are whole pages, which the kernel copies fastest.
class Pacing {
public:
    std::size_t pieceSize() const { return size_; }
    void adjust(qint64 milliseconds) {
        if (milliseconds < 5 && size_ < largest)
            size_ *= 2;
        else if (milliseconds > 20 && size_ > smallest)
            size_ /= 2;
    }

private:
    static constexpr std::size_t smallest = 64 * 1024;
    static constexpr std::size_t largest = 64 * 1024 * 1024;
    std::size_t size_ = smallest;
};

// Copies the whole file with a progress message for every chunk of 50 000
// bytes and one for the rest (0 bytes when the length is a multiple of the
// chunk): the same messages, in the same order and with the same running
// total, as when every chunk is read and written alone. False when a read
// or write failed or the copy has not the source's length.
bool copyWithProgress(int in, int out, char* chunk) {
    InstallState& state = installState();
    FileCopier copier(in, out, chunk);
    Pacing pacing;
    std::int64_t total = 0;
    std::int64_t reported = 0;
    const auto report = [&](std::int64_t bytes) {
        reported += bytes;
        state.bytesCopied += bytes;
        sendProgress();
        PumpMessage();
    };
    for (;;) {
        const std::size_t wanted = copier.inKernel() ? pacing.pieceSize() : copyChunkSize;
        QElapsedTimer clock;
        clock.start();
        const ssize_t got = copier.copy(wanted);
        if (got < 0)
            return false;
        pacing.adjust(clock.elapsed());
        total += got;
        while (total - reported >= copyChunkSize)
            report(copyChunkSize);
        if (std::size_t(got) < wanted) {
            report(total - reported);
            break;
        }
    }
    struct stat info {};
    return ::fstat(in, &info) == 0 && info.st_size == total;
}

// A program on the disk stays a program where it is installed.
bool isExecutable(const QString& sourcePath) {
    struct stat source {};
    return ::stat(QFile::encodeName(sourcePath).constData(), &source) == 0 &&
           (source.st_mode & 0111);
}

} // namespace

// --- Public steps ------------------------------------------------------------------

DestinationCode DestinationCode::parse(const QString& field) {
    if (field.startsWith(QLatin1Char('S')))
        return {Kind::System, 0};
    if (field.startsWith(QLatin1Char('W')))
        return {Kind::Windows, 0};
    return {Kind::Number, ParseDecimal(field)};
}

std::uint16_t ProgressPercentage(std::int64_t bytesCopied, std::int32_t bytesNeeded) {
    const std::int32_t hundredth = bytesNeeded / 100;
    if (hundredth != 0)
        return std::uint16_t(bytesCopied / hundredth);
    // Fewer than 100 bytes declared: the exact share instead of a division by 0.
    if (bytesNeeded == 0)
        return 0;
    return std::uint16_t(bytesCopied * 100 / bytesNeeded);
}

QString DiskFullText(std::int32_t bytesNeeded, QChar drive, std::int64_t freeBytes) {
    QString text = LoadString(IDS_DISK_FULL);
    text.replace(text.indexOf(QLatin1String("%ld")), 3, QString::number(bytesNeeded));
    text.replace(text.indexOf(QLatin1String("%c")), 2, drive);
    text.replace(text.indexOf(QLatin1String("%ld")), 3, QString::number(freeBytes));
    return text;
}

QString ExpandedNameUnreadableText(const QString& sourcePath) {
    return QStringLiteral("Das Entpacken der Datei %1 ist fehlgeschlagen.\n"
                          "Fehlt die Datei?")
        .arg(sourcePath);
}

int CheckDiskSpace() {
    InstallState& state = installState();
    const QChar drive = state.targetDrive.isEmpty() ? QChar() : state.targetDrive[0].toUpper();
    state.bytesNeeded = ParseDecimal(
        ReadSetupValue(state.iniPath, sectionApplication, QStringLiteral("PlattenBedarf"), {}, 18));
    if (state.bytesNeeded == 0) {
        ShowErrorMessage(IDS_NO_DISK_SPACE_GIVEN);
        return 0;
    }
    const std::optional<std::int64_t> freeBytes = dos::freeSpace(drive);
    if (!freeBytes) {
        ShowErrorMessage(IDS_DRIVE_NOT_AVAILABLE);
        return 0;
    }
    if (*freeBytes >= state.bytesNeeded)
        return 1;
    ShowErrorText(errorCaption, DiskFullText(state.bytesNeeded, drive, *freeBytes), true);
    return 0;
}

int CreateDirectories() {
    InstallState& state = installState();
    // Without a target path (it was refused) nothing is made anywhere.
    if (state.targetDrive.isEmpty() || state.targetDirectory.isEmpty())
        return 1;
    QString target = state.targetDirectory;
    if (target.endsWith(backslash) && target.size() > 1)
        target.chop(1);
    dos::makeDirectory(state.targetDrive + target);
    for (int n = 1; n <= maxSubdirectories; ++n) {
        const QString value =
            ReadSetupValue(state.iniPath, sectionDirectories, QString::number(n), {}, 255);
        if (value.isEmpty())
            break;
        if (!acceptName(value))
            return 0;
        const QString entry = state.targetDirectory + value;
        if (!acceptLength(entry + backslash))
            return 0;
        dos::makeDirectory(state.targetDrive + entry);
        state.subdirectories[std::size_t(n - 1)] = entry + backslash;
    }
    return 1;
}

int CopyPlainFile(const QString& sourceName, const QString& overwriteFlag, DestinationCode code) {
    InstallState& state = installState();
    if (!acceptName(sourceName) || !acceptLength(sourceName))
        return 0;
    const std::optional<QString> target = targetPath(code, sourceName, sourceName);
    if (!target)
        return 0;
    if (mustSkip(overwriteFlag, *target))
        return 1;
    const QString sourcePath = dos::hostPathUnder(state.sourceDirectory, sourceName);
    // Only a regular file is copied: a pipe would hang the copy and a device
    // such as /dev/zero would fill the target disk.
    const int in = openRegularFileForReading(sourcePath);
    if (in < 0) {
        ShowErrorMessage(IDS_SOURCE_OPEN);
        return 0;
    }
    const std::optional<QString> hostTarget = dos::hostPath(*target);
    ReplacementFile replacement(hostTarget.value_or(QString()));
    const int out = hostTarget ? replacement.create() : -1;
    if (out < 0) {
        ::close(in);
        ShowErrorMessage(IDS_TARGET_CREATE);
        return 0;
    }
    const std::unique_ptr<char[]> chunk(new (std::nothrow) char[copyChunkSize]);
    if (!chunk) {
        ::close(in);
        ShowErrorMessage(IDS_OUT_OF_MEMORY);
        return 0;
    }
    state.copyLine = QStringLiteral("Kopiere %1").arg(sourceName);
    state.targetLine.clear();
    const bool copied = copyWithProgress(in, out, chunk.get());
    ::close(in);
    if (!copied || !replacement.commit(isExecutable(sourcePath))) {
        ShowErrorMessage(IDS_COPY_FAILED, sourceName);
        return 0;
    }
    return 1;
}

int CopyCompressedFile(const QString& sourceName, const QString& overwriteFlag,
                       DestinationCode code) {
    InstallState& state = installState();
    if (!acceptName(sourceName) || !acceptLength(sourceName))
        return 0;
    const QString sourcePath = dos::hostPathUnder(state.sourceDirectory, sourceName);
    if (existsButIsNoRegularFile(sourcePath)) {
        ShowErrorMessage(IDS_LZ_OPEN);
        return 0;
    }
    QString recorded;
    if (GetExpandedName(sourcePath, recorded) == -1) {
        ShowErrorText(QStringLiteral("Fehler"), ExpandedNameUnreadableText(sourcePath), true);
        return 0;
    }
    // The name only; a directory in the recorded name is dropped. Any name
    // that installs as a plain file installs expanded too: only the whole
    // path is bounded.
    const QString fileName = recorded.mid(recorded.lastIndexOf(QLatin1Char('/')) + 1);
    const std::optional<QString> target = targetPath(code, sourceName, fileName);
    if (!target)
        return 0;
    if (mustSkip(overwriteFlag, *target))
        return 1;
    const int source = LZOpenFile(sourcePath, LzOpen::Read);
    if (source == -1) {
        ShowErrorMessage(IDS_LZ_OPEN);
        return 0;
    }
    const std::optional<QString> hostTarget = dos::hostPath(*target);
    ReplacementFile replacement(hostTarget.value_or(QString()));
    const int destination = hostTarget && replacement.create() >= 0
                                ? LZOpenFile(replacement.temporaryPath(), LzOpen::Create)
                                : -1;
    if (destination == -1) {
        LZClose(source);
        ShowErrorMessage(IDS_LZ_CREATE);
        return 0;
    }
    state.copyLine = QStringLiteral("Kopiere %1 ...").arg(sourceName);
    state.targetLine = QStringLiteral("nach %1").arg(fileName);
    const std::int64_t count = LZCopy(source, destination);
    if (count > 0)
        state.bytesCopied += count;
    PumpMessage();
    LZClose(source);
    LZClose(destination);
    if (count < 0 || !replacement.commit(isExecutable(sourcePath))) {
        ShowErrorMessage(IDS_LZ_EXPAND, sourceName);
        return 0;
    }
    sendProgress();
    PumpMessage();
    return 1;
}

int CopyFiles() {
    InstallState& state = installState();
    SetWaitCursor(true);
    const KeyList keys = ReadSetupKeys(state.iniPath, sectionFiles);
    state.bytesCopied = 0;
    int result = 1;
    if (!keys.complete) {
        ShowErrorMessage(IDS_KEY_LIST_TOO_LONG, sectionFiles);
        result = 0;
    }
    for (qsizetype i = 0; result && i < keys.names.size(); ++i) {
        const QString& key = keys.names[i];
        const QStringList fields =
            SplitFields(ReadSetupValue(state.iniPath, sectionFiles, key, {}, 253));
        const auto field = [&fields](int index) { return fields.value(index); };
        state.fileDescription = field(1);
        SetWindowText(state.statusWindow, state.fileDescription);
        const DestinationCode code = DestinationCode::parse(field(0));
        result = HasLetterJ(field(2)) ? CopyCompressedFile(key, field(3), code)
                                      : CopyPlainFile(key, field(3), code);
    }
    PumpMessage();
    QApplication::beep();
    WaitMilliseconds(unsigned(installerTiming().finalWaitMs));
    SetWaitCursor(false);
    return result;
}
