// The profile-file reader and the installer's rules on top of it, on any
// file content: reading sections, keys and values, splitting list values,
// reading numbers, and writing a key back.

#include "profile_file.h"
#include "setup_description.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <unistd.h>

namespace {

QString scratchPath() {
    // In the run's temporary folder (TMPDIR), which make fuzz gives it.
    static const QString path =
        QDir(QDir::tempPath()).filePath(QStringLiteral("fuzz_profile_file_%1.ini").arg(::getpid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = scratchPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ProfileFile ini(path);
    for (const QString& section :
         {sectionApplication, sectionDirectories, sectionFiles, sectionGroupFiles}) {
        const KeyList list = ReadSetupKeys(path, section);
        for (const QString& key : list.names) {
            const QString value = ReadSetupValue(path, section, key, QString(), 253);
            if (value.size() > 253)
                std::abort();
            for (const QString& field : SplitFields(value)) {
                if (field.isEmpty())
                    std::abort();
                ParseDecimal(field);
                HasLetterJ(field);
            }
        }
        ini.keys(section);
    }
    ini.readString(QStringLiteral("Anwendung"), QStringLiteral("Größe"), QStringLiteral("60"));
    // A key written reads back.
    if (ini.writeString(QStringLiteral("Optionen"), QStringLiteral("Sichern"),
                        QStringLiteral("1")) &&
        ini.readString(QStringLiteral("Optionen"), QStringLiteral("Sichern"), QString()) !=
            QStringLiteral("1"))
        std::abort();
    QFile::remove(path);
    return 0;
}
