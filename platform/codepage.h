#pragma once
// Conversion between the bytes of Windows code page 1252 and Qt's Unicode text.
//
// The conversion is a bijection on all 256 byte values: the five bytes that the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control characters of the same value and back, so a file read and written
// again keeps every byte.

#include <QByteArray>
#include <QString>

namespace cp1252 {

QString decode(const QByteArray& bytes);

// Characters the code page cannot hold become HTML numeric character
// references ("&#322;"), never "?".
QByteArray encode(const QString& text);

// Number of bytes encode() would produce.
qsizetype encodedLength(const QString& text);

// The byte of one character, or -1 when the code page cannot hold it.
int byteOf(char32_t ch);

} // namespace cp1252
