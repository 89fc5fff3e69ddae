#include "codepage.h"

#include "block_scan.h"

#include <QList>
#include <algorithm>
#include <array>

namespace cp1252 {
namespace {

// Unicode code points of the bytes 0x80..0x9F; the undefined bytes map to
// the C1 control character of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t unicodeOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

QByteArray characterReference(char32_t ch) {
    return "&#" + QByteArray::number(static_cast<uint>(ch)) + ';';
}

} // namespace

int byteOf(char32_t ch) {
    // These ranges have the same numbers in both sets. The rest is looked up in the table: U+20AC
    // stands at index 0 and gives 0x80, while U+0080 is not in it and gives -1.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == ch)
            return 0x80 + i;
    return -1;
}

QString decode(const QByteArray& bytes) {
    // Latin-1 is code page 1252 but for the bytes 0x80..0x9F.
    QString text = QString::fromLatin1(bytes);
    const char* in = bytes.constData();
    const qsizetype size = bytes.size();
    const auto isHighControl = [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80 && static_cast<unsigned char>(byte) <= 0x9F;
    };
    // Looked for in the bytes, half the memory of the text, block by block;
    // a page without such bytes is not written twice.
    for (qsizetype i = skipBlocksWithout(in, 0, size, isHighControl); i < size;
         i = skipBlocksWithout(in, i, size, isHighControl)) {
        for (const qsizetype end = std::min(i + kScanBlock, size); i < end; ++i)
            if (isHighControl(in[i]))
                text[i] = QChar(unicodeOf(static_cast<unsigned char>(in[i])));
    }
    return text;
}

QByteArray encode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        // A character outside the basic plane is written as one reference;
        // half of one without its other half stands for U+FFFD.
        char32_t ch = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && units[i + 1].isLowSurrogate())
            ch = QChar::surrogateToUcs4(unit, units[++i].unicode());
        else if (QChar::isSurrogate(unit))
            ch = QChar::ReplacementCharacter;
        const int byte = byteOf(ch);
        if (byte >= 0)
            bytes.append(static_cast<char>(byte));
        else
            bytes.append(characterReference(ch));
    }
    return bytes;
}

qsizetype encodedLength(const QString& text) {
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) {
            ++length;
            continue;
        }
        char32_t ch = c.unicode();
        // A pair counts as one character, and ++i skips its second half: U+1F600 becomes &#128512;
        // and adds 9 bytes.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ch = QChar::surrogateToUcs4(c, text[++i]);
        length += byteOf(ch) >= 0 ? 1 : characterReference(ch).size();
    }
    return length;
}

} // namespace cp1252
