#pragma once
// The encodings of a document's file. A file that starts with the UTF-8
// byte-order mark, or that is valid UTF-8 holding at least one multi-byte
// sequence, is UTF-8 (kept with or without its mark); every other file is
// code page 1252. Decoding and encoding again gives back every byte.

#include <QByteArray>
#include <QString>

enum class TextEncoding { Cp1252, Utf8, Utf8WithMark };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Cp1252;
};

DecodedText decodeFileText(const QByteArray& bytes);

// The file's bytes, with the mark for Utf8WithMark. In code page 1252 a
// character the code page cannot hold becomes a numeric character reference.
QByteArray encodeFileText(const QString& text, TextEncoding encoding);

// Bytes of the text in the encoding, without the mark.
qsizetype encodedTextLength(const QString& text, TextEncoding encoding);

// The byte-order mark's length in a file of the encoding.
qsizetype markLength(TextEncoding encoding);
