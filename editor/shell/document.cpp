#include "document.h"

#include "codepage.h"
#include "file_access.h"
#include "memo_edit.h"

#include <QTextDocument>

Document::Document(MemoEdit* memo, QObject* parent) : QObject(parent), memo_(memo) {
    connect(memo_->document(), &QTextDocument::modificationChanged, this,
            &Document::modificationChanged);
}

QString Document::caption() const {
    return isUntitled() ? QString(kUntitled) : fileName_;
}

bool Document::isModified() const {
    return memo_->document()->isModified();
}

void Document::start(const QString& text) {
    memo_->setText(text);
    memo_->document()->clearUndoRedoStacks();
    memo_->document()->setModified(false);
}

std::optional<QString> Document::load(const QString& fileName) {
    const QString cannotOpen = QString("Kann Datei %1 nicht öffnen").arg(fileName);
    const QString tooLarge = "Text ist größer als 32 KB";
    const FileReading reading = readRegularFile(fileName, MemoEdit::MaxBytes);
    switch (reading.outcome) {
    case FileReading::Outcome::CannotOpen:
        return cannotOpen;
    case FileReading::Outcome::TooLarge:
        return tooLarge;
    case FileReading::Outcome::Read:
        break;
    }
    QString text = MemoEdit::toInternalLineBreaks(cp1252::decode(reading.bytes));
    text.replace('\n', "\r\n");
    // Lone CR or LF become CR LF, which can pass the limit.
    if (cp1252::encodedLength(text) > MemoEdit::MaxBytes)
        return tooLarge;
    start(text);
    memo_->moveCursor(QTextCursor::Start);
    encoding_ = TextEncoding::Cp1252;
    setFileName(fileName);
    return std::nullopt;
}

QByteArray Document::fileBytes() const {
    return cp1252::encode(memo_->text());
}

std::optional<QString> Document::save(const QString& fileName) {
    if (!saveFileKeepingIdentity(fileName, fileBytes()))
        return QString("Kann Datei %1 nicht erstellen").arg(fileName);
    setFileName(fileName);
    memo_->document()->setModified(false);
    return std::nullopt;
}

void Document::setFileName(const QString& fileName) {
    if (fileName == fileName_)
        return;
    fileName_ = fileName;
    emit captionChanged(caption());
}
