#pragma once
// Profile files (sections in square brackets, lines key=value) with the
// semantics of the Windows profile functions: sections and keys compared
// without regard to case, the first match wins, blanks around keys and values
// trimmed, one pair of surrounding double quotes removed from a value, lines
// starting with ";" are comments. A line ends at CR LF, at LF or at a lone
// CR. The file's bytes are code page 1252, unless it starts with the UTF-8
// byte-order mark: it is then UTF-8 and stays so when it is written.
//
// Writing a key rewrites the file with everything else kept as it was and
// replaces it atomically, so a failed write never leaves a damaged file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // The file as it is now, read once: every read of the copy answers from
    // that one reading, so a series of reads costs a single pass over the
    // file. Writing always starts from the file on disk.
    const ProfileFile snapshot() const;

    // The value of a key, or nothing when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

    // The keys of a section in file order (each key line once, duplicates
    // included); empty when the section is missing.
    QStringList keys(const QString& section) const;

    // Sets a key, adding the key or the section when missing. Returns false
    // when the file cannot be written (the old file then stays as it was) or
    // when the value holds a line break, which would make a line of its own.
    bool writeString(const QString& section, const QString& key, const QString& value);

    // Removes every line of the key from the section that counts (the
    // section itself stays). Returns false when the file cannot be written;
    // a missing key is no failure and writes nothing.
    bool removeKey(const QString& section, const QString& key);

private:
    struct Line {
        QByteArray bytes;
        QString section; // set on a section header
        QString key;     // set on a key line
        QString value;   // the trimmed, unquoted value of a key line
        bool isSection = false;
        bool isKey = false;
    };

    struct Content {
        std::vector<Line> lines;
        bool utf8 = false; // the file starts with the UTF-8 byte-order mark
        QString decode(const QByteArray& bytes) const;
        QByteArray encode(const QString& text) const;
    };

    // The file read from disk; writing always starts from it.
    Content load() const;
    // What reads answer from: the snapshot's reading, or else the file.
    Content forReading() const;
    static Line parseLine(const QString& text, const QByteArray& bytes, bool inSection);
    const Line* findKey(const std::vector<Line>& lines, const QString& section,
                        const QString& key) const;
    bool store(const Content& content) const;

    QString path_;
    std::shared_ptr<const Content> held_; // set on a snapshot
};
