/*
 * Reads and edits a sectioned key=value file by turning its bytes into a list of lines. Each line
 * keeps its raw bytes beside the parsed names and value: lookups use the parsed fields, while
 * saving joins only the raw bytes, so lines that were not edited do not pass through a decode and
 * encode. Reads answer from a held snapshot if there is one and otherwise parse the file again.
 * Writers load from disk, change the list and store it, and leave a held snapshot untouched.
 */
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

// Blanks around the value go; then one pair of the same quote character,
// single or double, around all of it. A quote at one end only stays.
QString unquoted(QString value) {
    value = value.trimmed();
    // A lone quote character is both first and last, so without this check it would count as a
    // pair and vanish; front() also needs a non-empty string.
    if (value.size() < 2)
        return value;
    const QChar first = value.front();
    if ((first == '"' || first == '\'') && value.back() == first)
        value = value.mid(1, value.size() - 2);
    return value;
}

const QByteArray utf8Mark = "\xEF\xBB\xBF";

// The lines of the file's bytes, each without its line end.
QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        // CR LF counts as one line end. "a\r\n\nb" gives "a", "" and "b"; without the skip the LF
        // would add another empty line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end.
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

QString ProfileFile::Content::decode(const QByteArray& bytes) const {
    return utf8 ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
}

QByteArray ProfileFile::Content::encode(const QString& text) const {
    return utf8 ? text.toUtf8() : cp1252::encode(text);
}

// Only the first "=" splits, so "a=b=c" is key "a" with value "b=c". Text ahead of the first
// section header never becomes a key.
ProfileFile::Line ProfileFile::parseLine(const QString& decoded, const QByteArray& bytes,
                                         bool inSection) {
    Line line;
    line.bytes = bytes;
    const QString text = decoded.trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        line.isSection = true;
        // "[Fonts]" has its bracket at 6 and takes 5 characters from 1; with no closing bracket,
        // the length -1 takes the rest of the line. Text behind the bracket is ignored.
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

const ProfileFile ProfileFile::snapshot() const {
    ProfileFile copy(path_);
    // Uses load() rather than forReading(), so a snapshot taken from a snapshot reads the disk
    // anew. Copies of the result share the one reading.
    copy.held_ = std::make_shared<const Content>(load());
    return copy;
}

ProfileFile::Content ProfileFile::forReading() const {
    return held_ ? *held_ : load();
}

ProfileFile::Content ProfileFile::load() const {
    Content content;
    QFile file(path_);
    // A file that cannot be opened reads as empty, which lets writeString start a new one.
    if (!file.open(QIODevice::ReadOnly))
        return content;
    QByteArray bytes = file.readAll();
    content.utf8 = bytes.startsWith(utf8Mark);
    // The mark has to go before parsing, or the first line would not start with its "[". store()
    // puts it back.
    if (content.utf8)
        bytes.remove(0, utf8Mark.size());
    QString section;
    bool inSection = false;
    for (const QByteArray& lineBytes : splitLines(bytes)) {
        Line line = parseLine(content.decode(lineBytes), lineBytes, inSection);
        if (line.isSection) {
            section = line.section;
            inSection = true;
        } else if (line.isKey) {
            line.section = section;
        }
        content.lines.push_back(std::move(line));
    }
    return content;
}

// The result points into lines and is valid only while that vector lives and is not changed.
const ProfileFile::Line* ProfileFile::findKey(const std::vector<Line>& lines,
                                              const QString& section, const QString& key) const {
    // The first section of that name is the one that counts.
    bool inWanted = false;
    bool seen = false;
    for (const Line& line : lines) {
        if (line.isSection) {
            // The header that follows the wanted section ends the search, so a later section of
            // the same name is not reached.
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
    const Content content = forReading();
    if (const Line* line = findKey(content.lines, section, key))
        return line->value;
    return std::nullopt;
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    // A key written as "key=" yields an empty string, not the default.
    return value(section, key).value_or(defaultValue);
}

QStringList ProfileFile::keys(const QString& section) const {
    QStringList result;
    bool inWanted = false;
    bool seen = false;
    // The loop binds to a member of the temporary Content, which keeps the whole temporary alive
    // until the loop ends.
    for (const Line& line : forReading().lines) {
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
    Content content = load();
    std::vector<Line>& lines = content.lines;
    const QByteArray keyLine = content.encode(key) + '=' + content.encode(value);

    if (const Line* existing = findKey(lines, section, key)) {
        const auto index = existing - lines.data();
        // Only the bytes need changing, since store() ignores the parsed fields. The key takes the
        // caller's spelling.
        lines[index].bytes = keyLine;
        return store(content);
    }

    // Find the first section of that name and the last non-blank line in it.
    std::optional<size_t> insertAfter;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].isSection || !sameName(lines[i].section, section))
            continue;
        insertAfter = i;
        // With "[A]", "x=1", "" and "[B]", insertAfter ends at 1 and the new line goes in at 2, so
        // the blank line still separates the sections.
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
        // A blank line sets the new section off, except in an empty file or behind an existing
        // blank line.
        if (!lines.empty() && !lines.back().bytes.trimmed().isEmpty())
            lines.push_back(Line{});
        Line header;
        header.bytes = '[' + content.encode(section) + ']';
        lines.push_back(header);
        lines.push_back(added);
    }
    return store(content);
}

bool ProfileFile::removeKey(const QString& section, const QString& key) {
    Content content = load();
    std::vector<Line>& lines = content.lines;
    const Line* first = findKey(lines, section, key);
    if (!first)
        return true;
    // The key's lines within the section of its first match.
    auto at = lines.begin() + (first - lines.data());
    // Starting at the first match and stopping at the next header keeps the removal inside that
    // section. erase() returns the following line, so only the other branch advances.
    while (at != lines.end() && !at->isSection) {
        if (at->isKey && sameName(at->key, key))
            at = lines.erase(at);
        else
            ++at;
    }
    return store(content);
}

bool ProfileFile::store(const Content& content) const {
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QByteArray bytes = content.utf8 ? utf8Mark : QByteArray();
    // Every line gets CR LF, whichever line end it was read with, including a last line that had
    // none.
    for (const Line& line : content.lines)
        bytes += line.bytes + "\r\n";
    return writeFileAtomically(path_, bytes);
}
