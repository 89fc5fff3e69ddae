#include "program_start.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <unistd.h>

namespace {

bool isStartableFile(const QString& path) {
    return QFileInfo(path).isFile() && ::access(QFile::encodeName(path).constData(), X_OK) == 0;
}

// The directories a shell searches: PATH, or the system's default search
// path when PATH is not set. An empty entry stands for the current directory.
QStringList searchDirectories() {
    QByteArray path = qgetenv("PATH");
    if (!qEnvironmentVariableIsSet("PATH")) {
        const size_t length = ::confstr(_CS_PATH, nullptr, 0);
        path.resize(qsizetype(length));
        if (length > 0 && ::confstr(_CS_PATH, path.data(), length) > 0)
            path.chop(1); // the terminating zero
        else
            path = "/usr/bin:/bin";
    }
    return QFile::decodeName(path).split(':');
}

} // namespace

bool startProgram(const QString& program, const QString& argument) {
    return QProcess::startDetached(program, {argument});
}

std::optional<QString> findProgram(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    if (path.contains('/'))
        return isStartableFile(path) ? std::optional<QString>(path) : std::nullopt;
    for (const QString& directory : searchDirectories()) {
        const QString candidate = (directory.isEmpty() ? QString(".") : directory) + '/' + path;
        if (isStartableFile(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    }
    return std::nullopt;
}
