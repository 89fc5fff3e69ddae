// The options file written and read in any order: each step writes, erases
// or reads a key of a section, both named by the input. After every step
// the file reads back as what was written, and the file's other keys are
// as they were.

#include "profile_file.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <cstdlib>
#include <unistd.h>

namespace {

QString scratchPath() {
    static const QString path =
        QDir(QDir::tempPath()).filePath(QStringLiteral("fuzz_profile_writer_%1.ini").arg(::getpid()));
    return path;
}

// Text from a few characters, some of them the format's own where it can
// hold them: names without "=", "[" and "]", values with anything but line
// breaks.
QString piece(const std::uint8_t* data, std::size_t length, bool name) {
    static const QString nameLetters = QString::fromUtf8("abAB1ä_.");
    static const QString valueLetters = QString::fromUtf8("abAB =[];\\#ä1\t\"");
    const QString& alphabet = name ? nameLetters : valueLetters;
    QString text;
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[data[i] % alphabet.size()];
    return text;
}

// What a value reads back as: without the blanks around it and one pair of
// like quotes around all of it, as the file's format says.
QString readBack(const QString& written) {
    QString value = written.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// Names count without regard to case.
QPair<QString, QString> place(const QString& section, const QString& key) {
    return {section.toLower(), key.toLower()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = scratchPath();
    QFile::remove(path);
    QMap<QPair<QString, QString>, QString> model;
    {
        ProfileFile ini(path);
        std::size_t at = 0;
        while (at + 4 <= size) {
            const std::uint8_t op = data[at];
            const std::size_t sectionLength = 1 + data[at + 1] % 3;
            const std::size_t keyLength = 1 + data[at + 2] % 3;
            const std::size_t valueLength = data[at + 3] % 5;
            at += 4;
            if (at + sectionLength + keyLength + valueLength > size)
                break;
            const QString section = piece(data + at, sectionLength, true);
            at += sectionLength;
            const QString key = piece(data + at, keyLength, true);
            at += keyLength;
            const QString value = piece(data + at, valueLength, false);
            at += valueLength;
            if (op % 3 == 0) {
                if (!ini.writeString(section, key, value))
                    std::abort();
                model[place(section, key)] = readBack(value);
            } else if (op % 3 == 1) {
                if (!ini.removeKey(section, key))
                    std::abort();
                model.remove(place(section, key));
            }
            const QString read = ini.readString(section, key, QStringLiteral("\x01"));
            const auto known = model.constFind(place(section, key));
            if (known != model.constEnd() ? read != *known : read != QStringLiteral("\x01"))
                std::abort();
        }
        for (auto i = model.constBegin(); i != model.constEnd(); ++i)
            if (ini.readString(i.key().first, i.key().second, QStringLiteral("\x01")) != i.value())
                std::abort();
    }
    // And so does a fresh reading of the file.
    ProfileFile again(path);
    for (auto i = model.constBegin(); i != model.constEnd(); ++i)
        if (again.readString(i.key().first, i.key().second, QStringLiteral("\x01")) != i.value())
            std::abort();
    QFile::remove(path);
    return 0;
}
