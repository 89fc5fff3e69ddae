#include "atomic_file.h"

#include <QSaveFile>

#include <sys/stat.h>

bool writeFileAtomically(const QString& path, const QByteArray& bytes, std::optional<mode_t> mode) {
    QSaveFile file(path);
    // Unbuffered, so a short write is seen here and not lost in a flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (mode && ::fchmod(file.handle(), *mode) != 0) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
