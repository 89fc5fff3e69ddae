#include "document.h"

#include "file_access.h"
#include "memo_edit.h"
#include "page_encoding.h"

#include <QLocale>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Marks the text changed by something outside its undo history (an
// encoding chosen): no undo makes it count as unchanged again. Qt keeps the
// unchanged point of the history while the text is already changed, so the
// point is moved out of reach first, without a signal in between.
void markChangedBeyondUndo(QTextDocument* text) {
    if (text->isModified()) {
        const QSignalBlocker quiet(text);
        text->setModified(false);
    }
    text->setModified(true);
}

const char kTooLarge[] = "Text ist größer als 32 KB";

// The largest byte-order mark.
constexpr qsizetype kLongestMark = 3;

QString quoted(const QString& text) {
    return QString("„%1“").arg(text);
}

// What a large document costs in memory, for each byte of its file: the
// text held by the control, the copies made while it is read and decoded,
// and the layout of its lines.
constexpr qint64 kMemoryPerFileByte = 8;

QString sizeText(qint64 bytes) {
    return QLocale(QLocale::German).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// Why a file of this size cannot be a large document; empty when it can.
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
    connect(memo_->document(), &QTextDocument::contentsChange, this,
            &Document::noticeUnheldCharacters);
    memo_->setByteCounter([this](const QString& text) { return savedBytesOf(text); });
}

QString Document::caption() const {
    return isUntitled() ? QString(kUntitled) : fileName_;
}

bool Document::isModified() const {
    return memo_->document()->isModified();
}

LineEnds Document::savedLineEnds() const {
    return keepLineEnds_ ? fileLineEnds_ : LineEnds::CrLf;
}

void Document::setKeepLineEnds(bool keep) {
    keepLineEnds_ = keep;
    memo_->countBytesAfresh();
}

qsizetype Document::savedBytesOf(const QString& crLfText) const {
    return encodedTextLength(withLineEnds(crLfText, savedLineEnds()), encoding_);
}

void Document::start(const QString& text, const TextEncoding& encoding) {
    encoding_ = encoding;
    memo_->countBytesAfresh();
    putWholeText(text);
    memo_->document()->clearUndoRedoStacks();
    memo_->document()->setModified(false);
    // An empty text put into the empty control signals a change, and
    // setModified() then signals nothing back: say the state once more, or
    // the window keeps its change mark.
    emit modificationChanged(false);
    emit statusChanged();
}

std::optional<QString> Document::load(const QString& fileName) {
    return takeFile(fileName, nullptr);
}

std::optional<QString> Document::reloadAs(const QByteArray& encoding) {
    return takeFile(fileName_, &encoding);
}

QString Document::tooLarge(const QString& fileName, qint64 size) const {
    return memo_->allowsLargeDocuments() ? largeFileRefusal(fileName, size, memo_->maxBytes())
                                         : QString(kTooLarge);
}

std::optional<QString> Document::takeFile(const QString& fileName, const QByteArray* encoding) {
    const qsizetype limit = memo_->maxBytes();
    if (memo_->allowsLargeDocuments()) {
        const QString refusal = largeFileRefusal(fileName, fileSizeOf(fileName), limit);
        if (!refusal.isEmpty())
            return refusal;
    }
    const FileReading reading = readRegularFile(fileName, limit + kLongestMark);
    switch (reading.outcome) {
    case FileReading::Outcome::CannotOpen:
        return QString("Kann Datei %1 nicht öffnen").arg(fileName);
    case FileReading::Outcome::TooLarge:
        return tooLarge(fileName, limit + 1);
    case FileReading::Outcome::Read:
        break;
    }
    DecodedText decoded =
        encoding ? decodeFileTextAs(reading.bytes, *encoding) : decodeFileText(reading.bytes);
    // The control's own line breaks, made in place: the text goes in without
    // another pass or copy.
    const QString text = MemoEdit::toInternalLineBreaks(std::move(decoded.text));
    const LineEnds saved = keepLineEnds_ ? decoded.lineEnds : LineEnds::CrLf;
    // Lone CR or LF become CR LF, which can pass the limit.
    if (!memo_->surelyFits(text.size())) {
        const qsizetype bytes =
            encodedTextLength(withLineEnds(MemoEdit::toCrLf(text), saved), decoded.encoding);
        if (bytes > limit)
            return tooLarge(fileName, bytes);
    }
    clearRemarks();
    fileLineEnds_ = decoded.lineEnds;
    source_ = decoded.source;
    notReadableAs_ = decoded.notReadableAs;
    start(text, decoded.encoding);
    memo_->moveCursor(QTextCursor::Start);
    setFileName(fileName);
    return std::nullopt;
}

QByteArray Document::fileBytes() const {
    return encodeFileText(withLineEnds(memo_->text(), savedLineEnds()), encoding_);
}

std::optional<QString> Document::save(const QString& fileName) {
    if (!saveFileKeepingIdentity(fileName, fileBytes()))
        return QString("Kann Datei %1 nicht erstellen").arg(fileName);
    fileLineEnds_ = savedLineEnds();
    setFileName(fileName);
    memo_->document()->setModified(false);
    checkDeclaredCharset();
    emit statusChanged();
    return std::nullopt;
}

std::optional<QString> Document::setSaveEncoding(const TextEncoding& encoding) {
    const QString text = withLineEnds(memo_->text(), savedLineEnds());
    const qsizetype bytes = encodedTextLength(text, encoding);
    if (bytes > memo_->maxBytes())
        return tooLarge(fileName_, bytes);
    encoding_ = encoding;
    memo_->countBytesAfresh();
    source_ = EncodingSource::Chosen;
    unheldRemark_.clear();
    noticeUnheldCharacters(0, 0, memo_->document()->characterCount());
    checkDeclaredCharset();
    markChangedBeyondUndo(memo_->document());
    emit statusChanged();
    return std::nullopt;
}

void Document::setFileName(const QString& fileName) {
    if (fileName == fileName_)
        return;
    fileName_ = fileName;
    emit captionChanged(caption());
}

bool Document::restore(const QString& text, const QString& fileName, const TextEncoding& encoding,
                       LineEnds lineEnds) {
    const TextEncoding before = encoding_;
    const LineEnds endsBefore = fileLineEnds_;
    encoding_ = encoding;
    fileLineEnds_ = lineEnds;
    memo_->countBytesAfresh();
    if (!putWholeText(text)) {
        encoding_ = before;
        fileLineEnds_ = endsBefore;
        return false;
    }
    source_ = EncodingSource::Chosen;
    memo_->document()->clearUndoRedoStacks();
    memo_->document()->setModified(true);
    memo_->moveCursor(QTextCursor::Start);
    setFileName(fileName);
    emit statusChanged();
    return true;
}

void Document::clearRemarks() {
    notReadableAs_.clear();
    unheldRemark_.clear();
    declaredRemark_.clear();
}

// A whole new text is checked as it is given, not in a copy read back from
// the control.
bool Document::putWholeText(const QString& text) {
    bool put = false;
    {
        const QScopedValueRollback putting(puttingWholeText_, true);
        put = memo_->setText(text);
    }
    if (put)
        noticeUnheldCharactersIn(text);
    return put;
}

// The first character typed (or pasted, or inserted) that the encoding
// cannot hold is named once in the status line. The changed stretch is
// read in pieces: an undo or a replace-all in a text of megabytes makes no
// copy of the whole text.
void Document::noticeUnheldCharacters(int position, int, int added) {
    if (puttingWholeText_ || !unheldRemark_.isEmpty() || added <= 0)
        return;
    memo_->readPieces(position, position + added, [this](QStringView piece) {
        noticeUnheldCharactersIn(piece);
        return unheldRemark_.isEmpty();
    });
}

void Document::noticeUnheldCharactersIn(QStringView inserted) {
    if (!unheldRemark_.isEmpty())
        return;
    const qsizetype unheld = firstUnheldCharacter(inserted, encoding_);
    if (unheld < 0)
        return;
    const char32_t ch = inserted.mid(unheld, 2).toUcs4().first();
    unheldRemark_ = QString("%1 fehlt in %2 und wird als &#%3; gespeichert")
                        .arg(quoted(QString::fromUcs4(&ch, 1)), encodingTitle(encoding_.name))
                        .arg(static_cast<uint>(ch));
    emit statusChanged();
}

// A page that declares another charset than the one it is saved in is
// shown in the wrong characters by a browser, unless the file starts with a
// byte-order mark, which a browser reads first. A file kept byte for byte
// has its remark already.
void Document::checkDeclaredCharset() {
    const QByteArray declared = declaredCharset(memo_->leadingText(1024).toUtf8());
    declaredRemark_.clear();
    if (declared.isEmpty() || declared == encoding_.name || markLength(encoding_) > 0 ||
        !notReadableAs_.isEmpty())
        return;
    declaredRemark_ = QString("die Seite erklärt %1").arg(encodingTitle(declared));
}

QString Document::statusText() const {
    QStringList remarks;
    if (!notReadableAs_.isEmpty())
        remarks.append(isSupportedEncoding(notReadableAs_)
                           ? QString("nicht lesbar als %1, Bytes unverändert geöffnet")
                                 .arg(encodingTitle(notReadableAs_))
                           : QString("%1 wird nicht unterstützt, Bytes unverändert geöffnet")
                                 .arg(encodingTitle(notReadableAs_)));
    if (!declaredRemark_.isEmpty())
        remarks.append(declaredRemark_);
    if (!unheldRemark_.isEmpty())
        remarks.append(unheldRemark_);
    const bool plain = encoding_ == TextEncoding::Cp1252 && source_ == EncodingSource::Default;
    if (plain && remarks.isEmpty() && fileLineEnds_ == LineEnds::CrLf)
        return {};
    QString text = "Zeichenkodierung: " + encodingTitle(encoding_);
    if (fileLineEnds_ != LineEnds::CrLf)
        text += fileLineEnds_ == LineEnds::Lf ? ", Zeilenenden: LF" : ", Zeilenenden: CR";
    if (!remarks.isEmpty())
        text += " – " + remarks.join(", ");
    return text;
}
