#pragma once
// Text in other encodings for test fixtures, made by the C library's iconv
// program, so that the expected bytes do not come from the converters the
// program itself uses.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <optional>

// The UTF-8 bytes converted to the encoding (an iconv name such as "CP1251"
// or "SHIFT_JIS"); nothing when iconv cannot convert all of them.
inline std::optional<QByteArray> iconvFromUtf8(const QByteArray& utf8, const QString& encoding) {
    QProcess iconv;
    iconv.start("iconv", {"-f", "UTF-8", "-t", encoding});
    if (!iconv.waitForStarted())
        return std::nullopt;
    iconv.write(utf8);
    iconv.closeWriteChannel();
    if (!iconv.waitForFinished() || iconv.exitStatus() != QProcess::NormalExit ||
        iconv.exitCode() != 0)
        return std::nullopt;
    return iconv.readAllStandardOutput();
}

// What a saved character becomes in the encoding: its bytes, or the HTML
// numeric character reference when the encoding does not hold it.
inline QByteArray savedAs(char32_t ch, const QString& encoding) {
    if (std::optional<QByteArray> bytes =
            iconvFromUtf8(QString::fromUcs4(&ch, 1).toUtf8(), encoding))
        return *bytes;
    return "&#" + QByteArray::number(static_cast<uint>(ch)) + ';';
}
