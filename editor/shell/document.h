#pragma once
// A document: the text of one document window and what belongs to it — its
// file name (none until it is first saved or when it was not opened from a
// file), whether it changed since it was opened or last saved, the encoding
// and the line ends of its file. Loading and saving live here; the failures
// come back as the message the main window shows (without the final ".").

#include "file_text.h"

#include <QObject>
#include <QString>
#include <optional>

class MemoEdit;

inline constexpr char kUntitled[] = "unbenannt";

class Document : public QObject {
    Q_OBJECT
public:
    // The text lives in the memo, which the document does not own.
    Document(MemoEdit* memo, QObject* parent);

    MemoEdit* memo() const { return memo_; }

    // The file name exactly as the user chose it; empty while there is none.
    QString fileName() const { return fileName_; }
    // The file name, or "unbenannt".
    QString caption() const;
    bool isUntitled() const { return fileName_.isEmpty(); }
    bool isModified() const;

    // The encoding a save writes, and how it was found.
    TextEncoding encoding() const { return encoding_; }
    EncodingSource encodingSource() const { return source_; }
    // The line ends of the file as it was read or last saved.
    LineEnds fileLineEnds() const { return fileLineEnds_; }
    // The line ends a save writes: the file's own when they are kept, else
    // CR LF.
    LineEnds savedLineEnds() const;
    void setKeepLineEnds(bool keep);

    // Makes the text the document's unchanged starting point (a new
    // document's skeleton, say), in the encoding given; the undo history
    // starts here.
    void start(const QString& text, const TextEncoding& encoding = TextEncoding::Cp1252);

    // Replaces the text by the file's; the document then names the file and
    // is unchanged. On failure nothing changes.
    std::optional<QString> load(const QString& fileName);
    // Reads the document's file again in the encoding given, as load() does.
    std::optional<QString> reloadAs(const QByteArray& encoding);
    // Writes the text to the file; the document then names it and is
    // unchanged. On failure the document stays as it was.
    std::optional<QString> save(const QString& fileName);
    // The bytes a save writes.
    QByteArray fileBytes() const;
    // Saves from now on in the encoding given; the document counts as
    // changed. Refused (with the message) when the text would not fit.
    std::optional<QString> setSaveEncoding(const TextEncoding& encoding);

    // Takes back the text of an earlier run that was not saved: the
    // document names its file as then and counts as changed.
    bool restore(const QString& text, const QString& fileName, const TextEncoding& encoding,
                 LineEnds lineEnds = LineEnds::CrLf);

    // What the status line says of the encoding and the line ends (empty
    // for a plain document in code page 1252 with CR LF), with the remarks
    // of what happened to the document: a file not readable in its encoding,
    // a character its encoding cannot hold, a declared charset that is not
    // the one saved.
    QString statusText() const;

signals:
    void captionChanged(const QString& caption);
    void modificationChanged(bool modified);
    // The status text changed.
    void statusChanged();

private:
    void setFileName(const QString& fileName);
    std::optional<QString> takeFile(const QString& fileName, const QByteArray* encoding);
    // The refusal of a text of so many bytes that passes the limit.
    QString tooLarge(const QString& fileName, qint64 size) const;
    qsizetype savedBytesOf(const QString& crLfText) const;
    bool putWholeText(const QString& text);
    void noticeUnheldCharacters(int position, int removed, int added);
    void noticeUnheldCharactersIn(QStringView inserted);
    void checkDeclaredCharset();
    void clearRemarks();

    MemoEdit* memo_;
    QString fileName_;
    TextEncoding encoding_;
    EncodingSource source_ = EncodingSource::Default;
    LineEnds fileLineEnds_ = LineEnds::CrLf;
    bool keepLineEnds_ = false;
    QByteArray notReadableAs_;
    QString unheldRemark_;   // said once per document and encoding
    QString declaredRemark_; // the page declares another charset
    bool puttingWholeText_ = false;
};
