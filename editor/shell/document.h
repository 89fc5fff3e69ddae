#pragma once
// A document: the text of one document window and what belongs to it — its
// file name (none until it is first saved or when it was not opened from a
// file), whether it changed since it was opened or last saved, and the
// encoding of its file. Loading and saving live here; the failures come back
// as the message the main window shows (without the final ".").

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
    TextEncoding encoding() const;

    // Makes the text the document's unchanged starting point (a new
    // document's skeleton, say); the undo history starts here.
    void start(const QString& text);

    // Replaces the text by the file's; the document then names the file and
    // is unchanged. On failure nothing changes.
    std::optional<QString> load(const QString& fileName);
    // Writes the text to the file; the document then names it and is
    // unchanged. On failure the document stays as it was.
    std::optional<QString> save(const QString& fileName);
    // The bytes a save writes.
    QByteArray fileBytes() const;

    // Takes back the text of an earlier run that was not saved: the
    // document names its file as then and counts as changed.
    bool restore(const QString& text, const QString& fileName, TextEncoding encoding);

signals:
    void captionChanged(const QString& caption);
    void modificationChanged(bool modified);

private:
    void setFileName(const QString& fileName);

    MemoEdit* memo_;
    QString fileName_;
};
