/*
 * Turns DOS paths into host paths and answers questions about drives, free space and files through
 * that translation. driveDirectory finds the host directory for a letter, hostPathUnder walks the
 * remaining name part by part below it, and hostPath joins the two. makeDirectory and fileExists
 * go through hostPath, so a path without a valid drive gives false before the disk is asked. No
 * result is kept between calls, so changed variables or directories take effect at once.
 */
#include "dos_drives.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/statvfs.h>

namespace dos {

namespace {

// Empty parts are dropped: "\APP\\HTML\" gives "APP" and "HTML".
QStringList parts(const QString& path) {
    return QString(path)
        .replace(QLatin1Char('\\'), QLatin1Char('/'))
        .split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The entry of a directory that matches name without regard to case.
QString matchingEntry(const QString& directory, const QString& name) {
    // The exact spelling wins over an entry that differs only in case, and it spares the directory
    // listing.
    if (QFileInfo::exists(directory + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(directory).entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    // A name not there yet keeps its given spelling, which is how new files and directories get
    // their names.
    return name;
}

} // namespace

std::optional<QString> driveDirectory(QChar letter) {
    const QChar upper = letter.toUpper();
    if (upper < QLatin1Char('A') || upper > QLatin1Char('Z'))
        return std::nullopt;
    const QByteArray variable = QByteArray("INSTALL_DRIVE_") + char(upper.unicode());
    // A variable that is set but empty, or names no directory, makes the drive invalid; even C:
    // does not fall back to its default then.
    if (qEnvironmentVariableIsSet(variable.constData())) {
        const QString directory = qEnvironmentVariable(variable.constData());
        if (directory.isEmpty() || !QFileInfo(directory).isDir())
            return std::nullopt;
        return QDir(directory).absolutePath();
    }
    if (upper != QLatin1Char('C'))
        return std::nullopt;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString directory = data + QStringLiteral("/tagwright/drive_c");
    if (!QDir().mkpath(directory))
        return std::nullopt;
    return directory;
}

QString hostPathUnder(const QString& directory, const QString& relativeName) {
    QString hostDirectory = directory;
    while (hostDirectory.size() > 1 && hostDirectory.endsWith(QLatin1Char('/')))
        hostDirectory.chop(1);
    QStringList resolved;
    for (const QString& part : parts(relativeName)) {
        if (part == QLatin1String("."))
            continue;
        // At the top a ".." is dropped, so "APP\..\..\X" ends as X directly under the directory.
        if (part == QLatin1String("..")) {
            if (!resolved.isEmpty())
                resolved.removeLast();
            continue;
        }
        const QString here =
            resolved.isEmpty() ? hostDirectory
                               : hostDirectory + QLatin1Char('/') + resolved.join(QLatin1Char('/'));
        resolved.append(matchingEntry(here, part));
    }
    QString path = hostDirectory;
    for (const QString& part : resolved)
        path += QLatin1Char('/') + part;
    return path;
}

std::optional<QString> hostPath(const QString& dosPath) {
    if (dosPath.size() < 2 || dosPath[1] != QLatin1Char(':'))
        return std::nullopt;
    const std::optional<QString> root = driveDirectory(dosPath[0]);
    if (!root)
        return std::nullopt;
    return hostPathUnder(*root, dosPath.mid(2));
}

std::optional<std::int64_t> freeSpace(QChar letter) {
    const std::optional<QString> root = driveDirectory(letter);
    if (!root)
        return std::nullopt;
    struct statvfs info {};
    if (statvfs(QFile::encodeName(*root).constData(), &info) != 0)
        return std::nullopt;
    // Both factors are widened before multiplying, so large disks do not overflow 32 bits.
    // f_bavail counts the blocks open to unprivileged users.
    return std::int64_t(info.f_bavail) * std::int64_t(info.f_frsize);
}

bool makeDirectory(const QString& dosPath) {
    const std::optional<QString> path = hostPath(dosPath);
    // mkdir makes the last level only, so parents must be made first.
    return path && QDir().mkdir(*path);
}

bool fileExists(const QString& dosPath) {
    const std::optional<QString> path = hostPath(dosPath);
    return path && QFileInfo(*path).isFile();
}

QString windowsDirectory() {
    QString directory = qEnvironmentVariable("INSTALL_WINDIR", QStringLiteral("C:\\WINDOWS"));
    while (directory.endsWith(QLatin1Char('\\')))
        directory.chop(1);
    return directory;
}

bool leadsOutside(const QString& relativeName) {
    if (relativeName.startsWith(QLatin1Char('\\')) || relativeName.startsWith(QLatin1Char('/')) ||
        relativeName.contains(QLatin1Char(':')))
        return true;
    // Only a whole part counts: "A..B" passes, while "HTML\..\X" is refused although it would end
    // inside.
    for (const QString& part : parts(relativeName))
        if (part == QLatin1String(".."))
            return true;
    return false;
}

} // namespace dos
