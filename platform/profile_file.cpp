#include "profile_file.h"

#include "atomic_file.h"
#include "codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

ProfileFile::Line ProfileFile::parseLine(const QByteArray& bytes, bool inSection) {
    Line line;
    line.bytes = bytes;
    const QString text = cp1252::decode(bytes).trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        line.isSection = true;
        line.section = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    const qsizetype equals = text.indexOf('=');
    if (inSection && !text.startsWith(';') && equals >= 0) {
        line.isKey = true;
        line.key = text.left(equals).trimmed();
        line.value = unquoted(text.mid(equals + 1));
    }
    return line;
}

std::vector<ProfileFile::Line> ProfileFile::load() const {
    std::vector<Line> lines;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray content = file.readAll();
    QString section;
    bool inSection = false;
    for (QByteArray bytes : content.split('\n')) {
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        Line line = parseLine(bytes, inSection);
        if (line.isSection) {
            section = line.section;
            inSection = true;
        } else if (line.isKey) {
            line.section = section;
        }
        lines.push_back(std::move(line));
    }
    // A file ending in a line break leaves one empty piece behind it.
    if (!lines.empty() && lines.back().bytes.isEmpty() && content.endsWith('\n'))
        lines.pop_back();
    return lines;
}

const ProfileFile::Line* ProfileFile::findKey(const std::vector<Line>& lines,
                                              const QString& section, const QString& key) const {
    // The first section of that name is the one that counts.
    bool inWanted = false;
    bool seen = false;
    for (const Line& line : lines) {
        if (line.isSection) {
            if (seen && inWanted)
                return nullptr;
            inWanted = sameName(line.section, section);
            seen = seen || inWanted;
        } else if (inWanted && line.isKey && sameName(line.key, key)) {
            return &line;
        }
    }
    return nullptr;
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const {
    const std::vector<Line> lines = load();
    if (const Line* line = findKey(lines, section, key))
        return line->value;
    return std::nullopt;
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    return value(section, key).value_or(defaultValue);
}

QStringList ProfileFile::keys(const QString& section) const {
    QStringList result;
    bool inWanted = false;
    bool seen = false;
    for (const Line& line : load()) {
        if (line.isSection) {
            if (seen && inWanted)
                break;
            inWanted = sameName(line.section, section);
            seen = seen || inWanted;
        } else if (inWanted && line.isKey) {
            result.append(line.key);
        }
    }
    return result;
}

bool ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (value.contains('\n') || value.contains('\r') || key.contains('\n') || key.contains('\r') ||
        section.contains('\n') || section.contains('\r'))
        return false;
    std::vector<Line> lines = load();
    const QByteArray keyLine = cp1252::encode(key) + '=' + cp1252::encode(value);

    if (const Line* existing = findKey(lines, section, key)) {
        const auto index = existing - lines.data();
        lines[index].bytes = keyLine;
        return store(lines);
    }

    // Find the first section of that name and the last non-blank line in it.
    std::optional<size_t> insertAfter;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].isSection || !sameName(lines[i].section, section))
            continue;
        insertAfter = i;
        for (size_t j = i + 1; j < lines.size() && !lines[j].isSection; ++j)
            if (!lines[j].bytes.trimmed().isEmpty())
                insertAfter = j;
        break;
    }
    Line added;
    added.bytes = keyLine;
    if (insertAfter) {
        lines.insert(lines.begin() + static_cast<long>(*insertAfter) + 1, added);
    } else {
        if (!lines.empty() && !lines.back().bytes.trimmed().isEmpty())
            lines.push_back(Line{});
        Line header;
        header.bytes = '[' + cp1252::encode(section) + ']';
        lines.push_back(header);
        lines.push_back(added);
    }
    return store(lines);
}

bool ProfileFile::store(const std::vector<Line>& lines) const {
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QByteArray content;
    for (const Line& line : lines)
        content += line.bytes + "\r\n";
    return writeFileAtomically(path_, content);
}
