/*
 * Tells a file's encoding from its bytes alone and turns text back into bytes in that encoding.
 * Decoding tries the strictest reading first and falls back to code page 1252, which accepts any
 * bytes, so it cannot fail. The caller has to keep the returned TextEncoding and pass it to
 * encodeFileText, or the file changes its encoding on saving.
 */
#include "file_text.h"

#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace {

const QByteArray kMark("\xEF\xBB\xBF");

bool hasMultiByteSequence(const QByteArray& bytes) {
    for (char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80)
            return true;
    return false;
}

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// The text of bytes that are UTF-8 through and through, or nothing: only a
// text that encodes back to exactly these bytes counts.
std::optional<QString> strictUtf8(const QByteArray& bytes) {
    // A mark inside the text is a character of its own, not skipped.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // The comparison also rejects input that decodes without an error but would be written back
    // differently.
    if (decoder.hasError() || utf8(text) != bytes)
        return std::nullopt;
    return text;
}

} // namespace

DecodedText decodeFileText(const QByteArray& bytes) {
    if (bytes.startsWith(kMark))
        if (std::optional<QString> text = strictUtf8(bytes.mid(kMark.size())))
            return {*text, TextEncoding::Utf8WithMark};
    // Pure ASCII has the same bytes in both encodings and is deliberately left to code page 1252.
    if (hasMultiByteSequence(bytes))
        if (std::optional<QString> text = strictUtf8(bytes))
            return {*text, TextEncoding::Utf8};
    return {cp1252::decode(bytes), TextEncoding::Cp1252};
}

QByteArray encodeFileText(const QString& text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return kMark + utf8(text);
    case TextEncoding::Utf8:
        return utf8(text);
    case TextEncoding::Cp1252:
        break;
    }
    return cp1252::encode(text);
}

qsizetype encodedTextLength(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Cp1252)
        return cp1252::encodedLength(text);
    // Counts without building the bytes: "aé€" takes 1 + 2 + 3 = 6, and a surrogate pair takes 4
    // for its two QChars.
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            length += 1;
        else if (c < 0x800)
            length += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            length += 4, ++i;
        else
            length += 3;
    }
    return length;
}

qsizetype markLength(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8WithMark ? kMark.size() : 0;
}
