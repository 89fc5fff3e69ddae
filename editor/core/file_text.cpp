/*
 * Turns the bytes of a file into text and back, and picks the encoding by trying a byte order
 * mark, then a declaration, then UTF-8, then code page 1252. The table of encodings names what is
 * supported; each name gets one codec, made at its first use, kept for the program's life and
 * shared by all callers. A decoding counts only if encoding the text again gives the same bytes,
 * otherwise the file is read as code page 1252 and the result names the encoding that failed.
 * Writing, measuring and testing single characters go through the same codecs, so their answers
 * fit together.
 */
#include "file_text.h"

#include "block_scan.h"
#include "codepage.h"
#include "page_encoding.h"

#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The encodings files are read and written in: the name, the converter's
// name where it differs, the title the user sees and the group of the menus.
struct EncodingRow {
    const char* name;
    // Null means that the name itself is given to the converter. Rows that share a converter still
    // get a codec each, since codecs are kept by name.
    const char* converter;
    const char* title;
    const char* group;
};

const char kUnicode[] = "Unicode";
const char kWestern[] = "Westeuropäisch";
const char kCentral[] = "Mitteleuropäisch";
const char kCyrillic[] = "Kyrillisch";
const char kBaltic[] = "Baltisch";

// Rows of one group must stand next to each other: encodingGroups() starts a new group whenever
// the title differs from that of the row before.
const EncodingRow kEncodings[] = {
    {"UTF-8", nullptr, "UTF-8", kUnicode},
    {"UTF-16LE", nullptr, "UTF-16LE", kUnicode},
    {"UTF-16BE", nullptr, "UTF-16BE", kUnicode},
    {"windows-1252", nullptr, "Windows-1252", kWestern},
    {"ISO-8859-15", nullptr, "ISO-8859-15", kWestern},
    {"macintosh", nullptr, "Macintosh", kWestern},
    {"ISO-8859-3", nullptr, "ISO-8859-3", kWestern},
    {"ISO-8859-10", nullptr, "ISO-8859-10", kWestern},
    {"ISO-8859-14", nullptr, "ISO-8859-14", kWestern},
    {"windows-1250", nullptr, "Windows-1250", kCentral},
    {"ISO-8859-2", nullptr, "ISO-8859-2", kCentral},
    {"ISO-8859-16", nullptr, "ISO-8859-16", kCentral},
    {"windows-1251", nullptr, "Windows-1251", kCyrillic},
    {"KOI8-R", nullptr, "KOI8-R", kCyrillic},
    {"KOI8-U", nullptr, "KOI8-U", kCyrillic},
    {"ISO-8859-5", nullptr, "ISO-8859-5", kCyrillic},
    {"IBM866", nullptr, "IBM866", kCyrillic},
    {"x-mac-cyrillic", nullptr, "Mac-Kyrillisch", kCyrillic},
    {"windows-1253", nullptr, "Windows-1253", "Griechisch"},
    {"ISO-8859-7", nullptr, "ISO-8859-7", "Griechisch"},
    {"windows-1254", nullptr, "Windows-1254", "Türkisch"},
    {"windows-1255", nullptr, "Windows-1255", "Hebräisch"},
    {"ISO-8859-8", nullptr, "ISO-8859-8", "Hebräisch"},
    {"ISO-8859-8-I", "ISO-8859-8", "ISO-8859-8-I", "Hebräisch"},
    {"windows-1256", nullptr, "Windows-1256", "Arabisch"},
    {"ISO-8859-6", nullptr, "ISO-8859-6", "Arabisch"},
    {"windows-1257", nullptr, "Windows-1257", kBaltic},
    {"ISO-8859-13", nullptr, "ISO-8859-13", kBaltic},
    {"ISO-8859-4", nullptr, "ISO-8859-4", kBaltic},
    {"windows-1258", nullptr, "Windows-1258", "Vietnamesisch"},
    {"windows-874", nullptr, "Windows-874", "Thailändisch"},
    {"Shift_JIS", nullptr, "Shift_JIS", "Japanisch"},
    {"EUC-JP", nullptr, "EUC-JP", "Japanisch"},
    // Browsers read EUC-KR as its superset, Windows' code page 949.
    {"EUC-KR", "windows-949", "EUC-KR", "Koreanisch"},
    {"GBK", nullptr, "GBK", "Chinesisch (vereinfacht)"},
    {"gb18030", nullptr, "GB18030", "Chinesisch (vereinfacht)"},
    {"Big5", nullptr, "Big5", "Chinesisch (traditionell)"},
};

// The comparison is exact, case included, so "utf-8" finds no row while "UTF-8" does. Callers must
// pass the table's spelling.
const EncodingRow* rowOf(const QByteArray& name) {
    const auto* row = std::find_if(std::begin(kEncodings), std::end(kEncodings),
                                   [&](const EncodingRow& r) { return name == r.name; });
    return row == std::end(kEncodings) ? nullptr : row;
}

// The number is decimal and names the whole code point: U+20AC becomes "&#8364;", seven bytes.
QByteArray characterReference(char32_t ch) {
    return "&#" + QByteArray::number(static_cast<uint>(ch)) + ';';
}

QString textOf(char32_t ch) {
    return QString::fromUcs4(&ch, 1);
}

// The code points of a text, a lone surrogate as itself.
template <typename Visit> void forEachCodePoint(const QString& text, Visit visit) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text[i].unicode();
        // A surrogate pair is visited once, so a text of "a", U+1F600 and "b" has four units but
        // gives three visits. The bounds test keeps a high surrogate at the very end from reading
        // past the text.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        visit(ch);
    }
}

// Converts between a text and the bytes of one encoding.
class Codec {
public:
    virtual ~Codec() = default;
    // The text of bytes that decode without a fault and encode back to
    // exactly these bytes; nothing otherwise.
    virtual std::optional<QString> decodeExactly(const QByteArray& bytes) = 0;
    virtual QByteArray encode(const QString& text) = 0;
    // Has to count what encode() writes without building it, so a change to how one of them treats
    // a character belongs in the other as well.
    virtual qsizetype encodedLength(const QString& text) = 0;
    virtual bool canEncode(char32_t ch) = 0;
};

// Code page 1252 through the functions of cp1252, without Qt's converters. Its decodeExactly() has
// a text for any bytes, which makes it the reading that decodeFileText() can end with.
class Cp1252Codec : public Codec {
public:
    std::optional<QString> decodeExactly(const QByteArray& bytes) override {
        return cp1252::decode(bytes);
    }
    QByteArray encode(const QString& text) override { return cp1252::encode(text); }
    qsizetype encodedLength(const QString& text) override { return cp1252::encodedLength(text); }
    bool canEncode(char32_t ch) override { return cp1252::byteOf(ch) >= 0; }
};

// UTF-8 and UTF-16, which hold every character.
class UnicodeCodec : public Codec {
public:
    explicit UnicodeCodec(QStringConverter::Encoding encoding) : encoding_(encoding) {}

    std::optional<QString> decodeExactly(const QByteArray& bytes) override {
        // A mark inside the text is a character of its own, not skipped.
        QStringDecoder decoder(encoding_, QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        // The comparison also catches input that stops in the middle of a character: three bytes
        // of UTF-16 cannot come back as three, because each unit is written as two.
        if (decoder.hasError() || encode(text) != bytes)
            return std::nullopt;
        return text;
    }
    QByteArray encode(const QString& text) override {
        QStringEncoder encoder(encoding_, QStringConverter::Flag::ConvertInitialBom);
        return encoder.encode(text);
    }
    qsizetype encodedLength(const QString& text) override {
        // Each UTF-16 unit takes two bytes, so a surrogate pair gives four without being looked
        // at.
        if (encoding_ != QStringConverter::Utf8)
            return 2 * text.size();
        qsizetype length = 0;
        forEachCodePoint(text, [&](char32_t ch) {
            // The length follows from the code point's range: "a" takes 1 byte, "ä" (U+00E4) 2,
            // "€" (U+20AC) 3 and U+1F600 takes 4, so "a€" measures 4.
            length += ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
        });
        return length;
    }
    bool canEncode(char32_t) override { return true; }

private:
    QStringConverter::Encoding encoding_;
};

// Every other encoding, through Qt's converters of the name. Characters are
// converted one at a time (and remembered), so one the encoding cannot hold
// becomes a character reference without disturbing the rest; only a
// character that comes back as itself counts as held.
class ConverterCodec : public Codec {
public:
    explicit ConverterCodec(const char* converter) : converter_(converter) {
        valid_ = QStringEncoder(converter).isValid() && QStringDecoder(converter).isValid();
        asciiKept_ = valid_;
        // Tries all 128 ASCII characters and stops at the first that is not written as its own
        // byte; only if none differs may encode() and encodedLength() copy ASCII without a
        // look-up. bytesOf() runs without the lock here, as no other thread can know the object
        // yet.
        for (char32_t ch = 0; ch < 0x80 && asciiKept_; ++ch)
            asciiKept_ = bytesOf(ch) == QByteArray(1, static_cast<char>(ch));
    }

    bool isValid() const { return valid_; }

    std::optional<QString> decodeExactly(const QByteArray& bytes) override {
        QStringDecoder decoder(converter_, QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        // Where two byte sequences decode to the same character, only the one the encoder writes
        // passes this test. encode() takes mutex_, which is not recursive, so this method must not
        // hold it when it calls.
        if (decoder.hasError() || encode(text) != bytes)
            return std::nullopt;
        return text;
    }
    QByteArray encode(const QString& text) override {
        QByteArray bytes;
        bytes.reserve(text.size());
        const QMutexLocker lock(&mutex_);
        forEachCodePoint(text, [&](char32_t ch) {
            if (ch < 0x80 && asciiKept_) {
                bytes.append(static_cast<char>(ch));
                return;
            }
            const QByteArray& held = bytesOf(ch);
            // An empty entry means that the encoding lacks the character. In KOI8-R, "€" is
            // written as the seven bytes of "&#8364;", and encodedLength() counts the same seven.
            bytes.append(held.isEmpty() ? characterReference(ch) : held);
        });
        return bytes;
    }
    qsizetype encodedLength(const QString& text) override {
        qsizetype length = 0;
        const QMutexLocker lock(&mutex_);
        forEachCodePoint(text, [&](char32_t ch) {
            if (ch < 0x80 && asciiKept_) {
                ++length;
                return;
            }
            const QByteArray& held = bytesOf(ch);
            length += held.isEmpty() ? characterReference(ch).size() : held.size();
        });
        return length;
    }
    bool canEncode(char32_t ch) override {
        // The lock is needed even for this question, because bytesOf() adds an entry for a
        // character it has not met before.
        const QMutexLocker lock(&mutex_);
        return !bytesOf(ch).isEmpty();
    }

private:
    // The character's bytes; empty when the encoding does not hold it.
    const QByteArray& bytesOf(char32_t ch) {
        // The result refers to an entry of held_, and a later insertion may move the entries.
        // Callers therefore use it before they ask for the next character, and hold mutex_
        // meanwhile. Characters that are not held are remembered too, as empty arrays, so each is
        // tried only once.
        auto found = held_.constFind(ch);
        if (found != held_.constEnd())
            return *found;
        // Fresh converters: an error once seen stays with a converter.
        const QString text = textOf(ch);
        QStringEncoder encoder(converter_.constData(), QStringConverter::Flag::Stateless);
        QByteArray bytes = encoder.encode(text);
        if (encoder.hasError() || bytes.isEmpty()) {
            bytes.clear();
        } else {
            QStringDecoder decoder(converter_.constData(), QStringConverter::Flag::Stateless);
            const QString back = decoder.decode(bytes);
            // An encoder may put a similar character or a substitute in place of one it lacks.
            // Decoding the bytes again shows this, and the character then counts as not held.
            if (decoder.hasError() || back != text)
                bytes.clear();
        }
        return *held_.insert(ch, bytes);
    }

    QByteArray converter_;
    bool valid_ = false;
    QHash<char32_t, QByteArray> held_;
    QMutex mutex_;
    bool asciiKept_ = false;
};

// Gives null when Qt has no converter of the row's name, which depends on how Qt was built. The
// four encodings named here do not depend on that.
std::unique_ptr<Codec> makeCodec(const EncodingRow& row) {
    const QByteArray name = row.name;
    if (name == "windows-1252")
        return std::make_unique<Cp1252Codec>();
    if (name == "UTF-8")
        return std::make_unique<UnicodeCodec>(QStringConverter::Utf8);
    if (name == "UTF-16LE")
        return std::make_unique<UnicodeCodec>(QStringConverter::Utf16LE);
    if (name == "UTF-16BE")
        return std::make_unique<UnicodeCodec>(QStringConverter::Utf16BE);
    auto codec = std::make_unique<ConverterCodec>(row.converter ? row.converter : row.name);
    if (!codec->isValid())
        return nullptr;
    return codec;
}

// The codec of an encoding; null for one not supported here.
Codec* codecOf(const QByteArray& name) {
    static QMutex mutex;
    static QHash<QByteArray, std::shared_ptr<Codec>> codecs;
    // The lock covers making the codec as well, so two threads asking for the same name get the
    // same one. It guards only the table; a codec in use has to guard its own state.
    const QMutexLocker lock(&mutex);
    auto found = codecs.constFind(name);
    if (found != codecs.constEnd())
        return found->get();
    const EncodingRow* row = rowOf(name);
    std::shared_ptr<Codec> codec = row ? makeCodec(*row) : nullptr;
    // A null is kept too, so an unsupported name is not tried again. Entries are never removed and
    // the codecs live on the heap, so the plain pointers handed out stay valid when the table
    // grows.
    codecs.insert(name, codec);
    return codec.get();
}

Codec& codecOrCp1252(const QByteArray& name) {
    if (Codec* codec = codecOf(name))
        return *codec;
    // This look-up cannot give null: the name has a row in the table, and makeCodec() serves it
    // without asking Qt for a converter.
    return *codecOf("windows-1252");
}

struct Mark {
    const char* encoding;
    QByteArray bytes;
};

// No mark is the beginning of another, so the order of the rows does not affect which one a file
// matches.
const Mark kMarks[] = {
    {"UTF-8", QByteArray("\xEF\xBB\xBF")},
    {"UTF-16BE", QByteArray("\xFE\xFF")},
    {"UTF-16LE", QByteArray("\xFF\xFE")},
};

const Mark* markOf(const QByteArray& encoding) {
    for (const Mark& mark : kMarks)
        if (encoding == mark.encoding)
            return &mark;
    return nullptr;
}

// Bytes below 0x80 read the same in UTF-8 and in code page 1252, so only a file with a higher byte
// needs the attempt at UTF-8.
bool hasHighByte(const QByteArray& bytes) {
    const auto isHigh = [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; };
    return std::any_of(bytes.begin() +
                           skipBlocksWithout(bytes.constData(), 0, bytes.size(), isHigh),
                       bytes.end(), isHigh);
}

// The bytes read in the encoding (after its mark, when given), or byte for
// byte as code page 1252 when they are not clean in it.
DecodedText readAs(const QByteArray& bytes, const TextEncoding& encoding, EncodingSource source) {
    DecodedText decoded;
    const qsizetype skipped = markLength(encoding);
    std::optional<QString> text;
    if (Codec* codec = codecOf(encoding.name))
        text = codec->decodeExactly(bytes.mid(skipped));
    if (text) {
        decoded.text = *text;
        decoded.encoding = encoding;
        decoded.source = source;
    } else {
        // A mark is not skipped here but becomes part of the text: EF BB BF reads as "ï»¿". The
        // encoding and source of the result keep their defaults, and notReadableAs tells the
        // caller which encoding failed, also when there is no codec for it.
        decoded.text = cp1252::decode(bytes);
        decoded.notReadableAs = encoding.name;
    }
    decoded.lineEnds = lineEndsOf(decoded.text);
    return decoded;
}

} // namespace

// The first sign found decides: a file with a mark is not tried by its declaration when the mark's
// encoding fails, but goes straight to code page 1252 in readAs(). Without mark and declaration,
// the bytes C3 A4 read as "ä" in UTF-8, while a lone E4 fails there and reads as "ä" in code page
// 1252.
DecodedText decodeFileText(const QByteArray& bytes) {
    for (const Mark& mark : kMarks)
        if (bytes.startsWith(mark.bytes))
            return readAs(bytes, {mark.encoding, true}, EncodingSource::ByteOrderMark);
    const QByteArray declared = declaredEncoding(bytes);
    if (!declared.isEmpty())
        return readAs(bytes, {declared, false}, EncodingSource::Declaration);
    if (hasHighByte(bytes)) {
        const DecodedText utf8 = readAs(bytes, TextEncoding::Utf8, EncodingSource::Utf8Bytes);
        // UTF-8 was only a guess, so a failed attempt is dropped whole; otherwise the caller would
        // be told of an unreadable encoding that the file never claimed.
        if (utf8.notReadableAs.isEmpty())
            return utf8;
    }
    return readAs(bytes, TextEncoding::Cp1252, EncodingSource::Default);
}

DecodedText decodeFileTextAs(const QByteArray& bytes, const QByteArray& encoding) {
    const Mark* mark = markOf(encoding);
    // The mark counts only if it belongs to the chosen encoding. A file that starts with EF BB BF
    // and is read as UTF-16LE keeps these bytes as content.
    const bool marked = mark && bytes.startsWith(mark->bytes);
    return readAs(bytes, {encoding, marked}, EncodingSource::Chosen);
}

// A name without a codec is written in code page 1252. The mark is put in front here because the
// codecs write none, and an encoding without a row in kMarks gets none even if the flag is set.
QByteArray encodeFileText(const QString& text, const TextEncoding& encoding) {
    const Mark* mark = encoding.byteOrderMark ? markOf(encoding.name) : nullptr;
    return (mark ? mark->bytes : QByteArray()) + codecOrCp1252(encoding.name).encode(text);
}

// Counts the text alone. The size of the whole file is this plus markLength().
qsizetype encodedTextLength(const QString& text, const TextEncoding& encoding) {
    return codecOrCp1252(encoding.name).encodedLength(text);
}

qsizetype markLength(const TextEncoding& encoding) {
    const Mark* mark = encoding.byteOrderMark ? markOf(encoding.name) : nullptr;
    return mark ? mark->bytes.size() : 0;
}

bool canEncode(char32_t ch, const TextEncoding& encoding) {
    return codecOrCp1252(encoding.name).canEncode(ch);
}

// Gives the index of a UTF-16 unit, not a count of characters, and -1 when everything can be held.
// In KOI8-R, "a" followed by U+1F600 gives 1, the place of the high surrogate.
qsizetype firstUnheldCharacter(QStringView text, const TextEncoding& encoding) {
    // Every encoding here holds ASCII; the codec is asked for the rest only.
    Codec& codec = codecOrCp1252(encoding.name);
    // The two Unicode separators are passed over without asking the codec, so they are not
    // reported even for an encoding that lacks them.
    const auto isPlain = [](char16_t unit) {
        return unit < 0x80 || unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator;
    };
    const auto isAsked = [&](char16_t unit) { return !isPlain(unit); };
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    // Block by block, a block of plain units at once.
    for (qsizetype i = skipBlocksWithout(units, 0, size, isAsked); i < size;
         i = skipBlocksWithout(units, i, size, isAsked)) {
        for (const qsizetype end = std::min(i + kScanBlock, size); i < end; ++i) {
            const char16_t unit = units[i];
            if (isPlain(unit))
                continue;
            char32_t ch = unit;
            const qsizetype at = i;
            // A pair may straddle the end of the block. Then i ends one past it, and the next
            // search starts behind the low surrogate instead of taking it for a lone one.
            if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
                ch = QChar::surrogateToUcs4(unit, units[++i]);
            if (!codec.canEncode(ch))
                return at;
        }
    }
    return -1;
}

// Asking makes the codec and keeps it, so the answer for a name stays the same while the program
// runs.
bool isSupportedEncoding(const QByteArray& name) {
    return codecOf(name) != nullptr;
}

QString encodingTitle(const QByteArray& name) {
    const EncodingRow* row = rowOf(name);
    return row ? QString::fromUtf8(row->title) : QString::fromLatin1(name);
}

QString encodingTitle(const TextEncoding& encoding) {
    QString title = encodingTitle(encoding.name);
    if (markLength(encoding) > 0)
        title += " mit Byte-Order-Mark";
    return title;
}

QList<EncodingGroup> encodingGroups() {
    QList<EncodingGroup> groups;
    for (const EncodingRow& row : kEncodings) {
        // Encodings that Qt cannot convert here are left out, and a group without any usable row
        // does not appear. The first call makes the codecs of all rows.
        if (!isSupportedEncoding(row.name))
            continue;
        const QString title = QString::fromUtf8(row.group);
        if (groups.isEmpty() || groups.last().title != title)
            groups.append({title, {}});
        const QByteArray name = row.name;
        if (name == "UTF-8") {
            groups.last().encodings += {TextEncoding::Utf8, TextEncoding::Utf8WithMark};
        } else {
            // A UTF-16 file without its mark would not be known again.
            groups.last().encodings.append({name, name.startsWith("UTF-16")});
        }
    }
    return groups;
}

// Gives the most frequent kind of line end. On a tie CR LF wins, then LF, so a text without line
// ends counts as CR LF.
LineEnds lineEndsOf(const QString& text) {
    // A CR LF is one line end of its own; the other CR and LF are lone.
    qsizetype crLf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;
    const char16_t* units = QStringView(text).utf16();
    const qsizetype size = text.size();
    // Counted in blocks of a fixed length without branches, which the
    // compiler turns into vector instructions (a block looks at the unit
    // after it, too); the rest unit by unit.
    qsizetype i = 0;
    // The comparison is strict because the last unit of a block looks at the one after it; a text
    // of exactly one block is left to the second loop. A CR LF split between two blocks is counted
    // with its CR.
    for (; i + kScanBlock < size; i += kScanBlock) {
        int crs = 0;
        int lfs = 0;
        int crLfs = 0;
        for (qsizetype j = 0; j < kScanBlock; ++j) {
            const bool isCr = units[i + j] == u'\r';
            crs += isCr;
            lfs += units[i + j] == u'\n';
            crLfs += isCr & (units[i + j + 1] == u'\n');
        }
        cr += crs;
        lf += lfs;
        crLf += crLfs;
    }
    for (; i < size; ++i) {
        cr += units[i] == u'\r';
        lf += units[i] == u'\n';
        crLf += units[i] == u'\r' && i + 1 < size && units[i + 1] == u'\n';
    }
    // Up to here each CR LF was also counted as one CR and one LF. "a\r\nb\nc\r\n" gives cr 2, lf
    // 3 and crLf 2, which leaves no lone CR and one lone LF, so the answer is CR LF.
    lf -= crLf;
    cr -= crLf;
    if (crLf >= lf && crLf >= cr)
        return LineEnds::CrLf;
    return lf >= cr ? LineEnds::Lf : LineEnds::Cr;
}

// Expects each line end as CR LF; a lone CR or LF passes through unchanged. The replacement works
// on a copy, since replace() changes the string it is called on: "a\r\nb" becomes "a\nb" for LF.
QString withLineEnds(const QString& crLfText, LineEnds lineEnds) {
    switch (lineEnds) {
    case LineEnds::CrLf:
        break;
    case LineEnds::Lf:
        return QString(crLfText).replace("\r\n", "\n");
    case LineEnds::Cr:
        return QString(crLfText).replace("\r\n", "\r");
    }
    return crLfText;
}
