#include "document.h"

#include "file_access.h"
#include "memo_edit.h"

#include <QLocale>
#include <QTextDocument>

namespace {

// What a large document costs in memory, for each byte of its file: the
// text held by the control, the copies made while it is read and decoded,
// and the layout of its lines.
constexpr qint64 kMemoryPerFileByte = 8;

QString sizeText(qint64 bytes) {
    return QLocale(QLocale::German).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// Why a file cannot be opened as a large document; empty when it can.
QString largeFileRefusal(const QString& fileName, qint64 size, qsizetype limit) {
    if (size > limit)
        return QString("Die Datei %1 ist %2 groß; Tagwright öffnet Dokumente bis %3")
            .arg(fileName, sizeText(size), QString("%1 MB").arg(limit / (1024 * 1024)));
    const qint64 available = availableMemory();
    if (available >= 0 && size * kMemoryPerFileByte > available)
        return QString("Die Datei %1 (%2) passt nicht in den freien Arbeitsspeicher (%3 frei)")
            .arg(fileName, sizeText(size), sizeText(available));
    return QString();
}

} // namespace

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
    const qsizetype limit = memo_->maxBytes();
    const bool large = memo_->allowsLargeDocuments();
    const qint64 size = fileSizeOf(fileName);
    if (large) {
        const QString refusal = largeFileRefusal(fileName, size, limit);
        if (!refusal.isEmpty())
            return refusal;
    }
    const QString tooLarge = large ? largeFileRefusal(fileName, limit + 1, limit)
                                   : QString("Text ist größer als 32 KB");
    // Room for a byte-order mark before the text.
    const FileReading reading =
        readRegularFile(fileName, limit + markLength(TextEncoding::Utf8WithMark));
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
    if (encodedTextLength(text, decoded.encoding) > limit)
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
