#pragma once
// The encodings of a document's file, found as a browser finds a page's:
// a byte-order mark (UTF-8, UTF-16LE, UTF-16BE) first, then the charset the
// page declares in its first 1024 bytes, then UTF-8 for bytes that are
// strictly valid UTF-8 with at least one byte of 0x80 or more, else code
// page 1252. The conversions are Qt's (its ICU converters), code page 1252
// the program's own bijection on all 256 bytes.
//
// A file is only read in an encoding when its bytes decode cleanly and
// encode back to exactly the same bytes; otherwise it is read byte for byte
// as code page 1252, so saving it unedited still writes every byte as it was.
// A character the encoding cannot hold is written as an HTML numeric
// character reference ("&#1046;").

#include <QByteArray>
#include <QList>
#include <QString>

// An encoding by its name in the Encoding Standard ("windows-1252",
// "UTF-8", "Shift_JIS", "UTF-16LE", ...), and whether the file starts with
// its byte-order mark.
struct TextEncoding {
    QByteArray name = "windows-1252";
    bool byteOrderMark = false;

    static const TextEncoding Cp1252;
    static const TextEncoding Utf8;
    static const TextEncoding Utf8WithMark;

    friend bool operator==(const TextEncoding&, const TextEncoding&) = default;
};

inline const TextEncoding TextEncoding::Cp1252{"windows-1252", false};
inline const TextEncoding TextEncoding::Utf8{"UTF-8", false};
inline const TextEncoding TextEncoding::Utf8WithMark{"UTF-8", true};

// The line ends of a file: the kind most of its lines end in (CR LF when
// there is a tie with it, or no line end at all).
enum class LineEnds { CrLf, Lf, Cr };

// How the encoding of a file was found.
enum class EncodingSource {
    Default,       // nothing said otherwise: code page 1252
    ByteOrderMark, // the file starts with a byte-order mark
    Declaration,   // the page declares its charset
    Utf8Bytes,     // the bytes are UTF-8
    Chosen,        // the user chose it
};

struct DecodedText {
    QString text; // with the file's own line ends
    TextEncoding encoding;
    EncodingSource source = EncodingSource::Default;
    LineEnds lineEnds = LineEnds::CrLf;
    // The encoding the file claimed or was to be read in when its bytes are
    // not clean in it (or it is one no file can be read in): the file was
    // then read byte for byte as code page 1252. Empty when all is well.
    QByteArray notReadableAs;
};

DecodedText decodeFileText(const QByteArray& bytes);
// The file read in the encoding given, whatever it declares: with the
// encoding's byte-order mark when it starts with one.
DecodedText decodeFileTextAs(const QByteArray& bytes, const QByteArray& encoding);

// The file's bytes of a text whose line ends are already those of the file,
// with the byte-order mark when the encoding has one.
QByteArray encodeFileText(const QString& text, const TextEncoding& encoding);

// Bytes of the text in the encoding, without the mark.
qsizetype encodedTextLength(const QString& text, const TextEncoding& encoding);

// The byte-order mark's length in a file of the encoding.
qsizetype markLength(const TextEncoding& encoding);

// Whether the encoding holds the character (else it is written as a
// numeric character reference).
bool canEncode(char32_t ch, const TextEncoding& encoding);
// The first character of the text the encoding does not hold (line breaks
// of the text control count as held); -1 when it holds them all.
qsizetype firstUnheldCharacter(QStringView text, const TextEncoding& encoding);

// Whether files can be read and written in the encoding here.
bool isSupportedEncoding(const QByteArray& name);

// The encoding as the user sees it: "Windows-1252", "UTF-8", "Shift_JIS".
QString encodingTitle(const QByteArray& name);
// With " mit Byte-Order-Mark" for a file that has one.
QString encodingTitle(const TextEncoding& encoding);

// The encodings a user can choose, in groups by script, in the order a menu
// shows them; only those supported here.
struct EncodingGroup {
    QString title; // "Westeuropäisch", "Kyrillisch", ...
    QList<TextEncoding> encodings;
};
QList<EncodingGroup> encodingGroups();

// The line ends of a text; CR LF without any.
LineEnds lineEndsOf(const QString& text);
// A text with CR LF line ends given the line ends of the kind.
QString withLineEnds(const QString& crLfText, LineEnds lineEnds);
