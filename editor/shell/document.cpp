#include "document.h"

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

TextEncoding Document::encoding() const {
    return memo_->encoding();
}

bool Document::isModified() const {
    return memo_->document()->isModified();
}

void Document::start(const QString& text) {
    memo_->setText(text);
    memo_->document()->clearUndoRedoStacks();
    memo_->document()->setModified(false);
    // An empty text put into the empty control signals a change, and
    // setModified() then signals nothing back: say the state once more, or
    // the window keeps its change mark.
    emit modificationChanged(false);
}

std::optional<QString> Document::load(const QString& fileName) {
    const QString cannotOpen = QString("Kann Datei %1 nicht öffnen").arg(fileName);
    const QString tooLarge = "Text ist größer als 32 KB";
    // Room for a byte-order mark before the text.
    const FileReading reading =
        readRegularFile(fileName, MemoEdit::MaxBytes + markLength(TextEncoding::Utf8WithMark));
    switch (reading.outcome) {
    case FileReading::Outcome::CannotOpen:
        return cannotOpen;
    case FileReading::Outcome::TooLarge:
        return tooLarge;
    case FileReading::Outcome::Read:
        break;
    }
    const DecodedText decoded = decodeFileText(reading.bytes);
    QString text = MemoEdit::toInternalLineBreaks(decoded.text);
    text.replace('\n', "\r\n");
    // Lone CR or LF become CR LF, which can pass the limit.
    if (encodedTextLength(text, decoded.encoding) > MemoEdit::MaxBytes)
        return tooLarge;
    memo_->setEncoding(decoded.encoding);
    start(text);
    memo_->moveCursor(QTextCursor::Start);
    setFileName(fileName);
    return std::nullopt;
}

QByteArray Document::fileBytes() const {
    return encodeFileText(memo_->text(), encoding());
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

bool Document::restore(const QString& text, const QString& fileName, TextEncoding encoding) {
    const TextEncoding before = memo_->encoding();
    memo_->setEncoding(encoding);
    if (!memo_->setText(text)) {
        memo_->setEncoding(before);
        return false;
    }
    memo_->document()->clearUndoRedoStacks();
    memo_->document()->setModified(true);
    memo_->moveCursor(QTextCursor::Start);
    setFileName(fileName);
    return true;
}
