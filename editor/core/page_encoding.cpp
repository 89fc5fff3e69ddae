/*
 * Finds the encoding an HTML page declares in its first 1024 bytes and gives it the standard's
 * name. The prescan runs first over comments, tags and meta elements; only when it finds nothing
 * is an XML declaration at the start consulted. Both ways end in a label lookup through an index
 * built once from the table. One flag decides whether the caller gets the declared encoding as it
 * stands or with UTF-16 and x-user-defined replaced. An empty result means no known encoding was
 * declared.
 */
#include "page_encoding.h"

#include <QHash>
#include <QList>
#include <optional>

namespace {

// Every encoding with its labels, as the Encoding Standard lists them.
struct LabelsOf {
    const char* encoding;
    const char* labels; // separated by blanks
};

// Labels must be in lower case, because the lookup lowers what it is given. They need exactly one
// blank between them, also where a literal continues on the next line: a doubled blank would enter
// an empty label, and a missing one would join two labels. The name found can differ from the
// label, as "latin1" and "us-ascii" both give windows-1252.
const LabelsOf kLabels[] = {
    {"UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {"IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2", "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 "
                   "iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3", "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 "
                   "iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4", "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 "
                   "iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 "
                   "iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6", "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 "
                   "iso-8859-6 iso-8859-6-e iso-8859-6-i iso-ir-127 iso8859-6 iso88596 "
                   "iso_8859-6 iso_8859-6:1987"},
    {"ISO-8859-7", "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 "
                   "iso8859-7 iso88597 iso_8859-7 iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8", "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 "
                   "iso8859-8 iso88598 iso_8859-8 iso_8859-8:1988 visual"},
    {"ISO-8859-8-I", "csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "koi8-ru koi8-u"},
    {"macintosh", "csmacintosh mac macintosh x-mac-roman"},
    {"windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"windows-1250", "cp1250 windows-1250 x-cp1250"},
    {"windows-1251", "cp1251 windows-1251 x-cp1251"},
    {"windows-1252", "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 "
                     "iso-ir-100 iso8859-1 iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 "
                     "us-ascii windows-1252 x-cp1252"},
    {"windows-1253", "cp1253 windows-1253 x-cp1253"},
    {"windows-1254", "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 "
                     "iso_8859-9:1989 l5 latin5 windows-1254 x-cp1254"},
    {"windows-1255", "cp1255 windows-1255 x-cp1255"},
    {"windows-1256", "cp1256 windows-1256 x-cp1256"},
    {"windows-1257", "cp1257 windows-1257 x-cp1257"},
    {"windows-1258", "cp1258 windows-1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GBK", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {"gb18030", "gb18030"},
    {"Big5", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {"ISO-2022-JP", "csiso2022jp iso-2022-jp"},
    {"Shift_JIS", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"EUC-KR", "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 "
               "ksc5601 ksc_5601 windows-949"},
    {kReplacementEncoding, "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr "
                           "replacement"},
    {"UTF-16BE", "unicodefffe utf-16be"},
    {"UTF-16LE", "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
    {"x-user-defined", "x-user-defined"},
};

// Turns the table around on the first call, one entry for each label, so that UTF-8 alone is
// entered six times. Later calls share the same index.
const QHash<QByteArray, QByteArray>& labelIndex() {
    static const QHash<QByteArray, QByteArray> index = [] {
        QHash<QByteArray, QByteArray> byLabel;
        for (const LabelsOf& entry : kLabels)
            for (const QByteArray& label : QByteArray(entry.labels).split(' '))
                byLabel.insert(label, entry.encoding);
        return byLabel;
    }();
    return index;
}

// Tab, line feed, form feed, carriage return and blank. The vertical tab is not among them, unlike
// in the C library's isspace.
bool isSpace(char byte) {
    return byte == 0x09 || byte == 0x0A || byte == 0x0C || byte == 0x0D || byte == 0x20;
}

// Changes ASCII letters only and ignores the locale, so bytes from 0x80 up stay as they are in a
// page whose encoding is still unknown.
char lower(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool isLetter(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// The encoding of a charset that a page declares, with the prescan's two
// corrections when asked for.
QByteArray declaredByLabel(QByteArrayView label, bool corrected) {
    const QByteArray encoding = encodingForLabel(label);
    if (!corrected)
        return encoding;
    // A declaration that could be read byte by byte as ASCII cannot stand in a UTF-16 page, so the
    // page is taken as UTF-8. An unknown label passes through all of this as an empty name.
    if (encoding == "UTF-16LE" || encoding == "UTF-16BE")
        return "UTF-8";
    if (encoding == "x-user-defined")
        return "windows-1252";
    return encoding;
}

// The charset in the value of <meta content>: the text after "charset",
// blanks and "=", quoted or up to a blank or ";".
std::optional<QByteArray> charsetInContent(const QByteArray& content) {
    const QByteArray text = content.toLower();
    qsizetype at = 0;
    // A "charset" without "=" after it does not end the search: in "charset charset=utf-8" the
    // first word is passed over and the second one supplies utf-8.
    while (true) {
        at = text.indexOf("charset", at);
        if (at < 0)
            return std::nullopt;
        at += 7;
        while (at < text.size() && isSpace(text[at]))
            ++at;
        if (at < text.size() && text[at] == '=')
            break;
    }
    ++at;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    if (at >= text.size())
        return std::nullopt;
    // The closing quote must be the same character as the opening one; without it there is no
    // charset at all, not the rest of the text.
    if (text[at] == '"' || text[at] == '\'') {
        const qsizetype end = text.indexOf(text[at], at + 1);
        if (end < 0)
            return std::nullopt;
        return text.mid(at + 1, end - at - 1);
    }
    // In "text/html; charset=utf-8; x" the label starts at 19 and ends before the ";" at 24,
    // giving "utf-8".
    qsizetype end = at;
    while (end < text.size() && !isSpace(text[end]) && text[end] != ';')
        ++end;
    return text.mid(at, end - at);
}

struct Attribute {
    QByteArray name;
    QByteArray value;
};

// Reads the page's first bytes as a browser's prescan does. Running out of
// bytes ends the scan with nothing.
class Prescan {
public:
    Prescan(QByteArrayView bytes, bool corrected) : bytes_(bytes), corrected_(corrected) {}

    std::optional<QByteArray> run() {
        // "<?x" in two-byte units shows UTF-16 by the bytes themselves, so this answer is not
        // subject to the corrections. The length 6 is given because the literal contains NULs.
        if (bytes_.startsWith(QByteArrayView("<\0?\0x\0", 6)))
            return QByteArray("UTF-16LE");
        if (bytes_.startsWith(QByteArrayView("\0<\0?\0x", 6)))
            return QByteArray("UTF-16BE");
        // Each branch leaves the position on the last byte it has dealt with, usually a ">", and
        // the loop's own step moves past it. The order of the branches matters: comments come
        // before other "<!" markup, and meta before tags in general.
        for (; at_ < bytes_.size(); ++at_) {
            if (startsHere("<!--")) {
                // Searching from the second character after "<" lets the opening dashes also serve
                // as the closing ones, so "<!-->" is a complete comment.
                const qsizetype end = bytes_.indexOf(QByteArrayView("-->"), at_ + 2);
                if (end < 0)
                    return std::nullopt;
                at_ = end + 2;
            } else if (startsHereIgnoringCase("<meta") && at_ + 5 < bytes_.size() &&
                       (isSpace(bytes_[at_ + 5]) || bytes_[at_ + 5] == '/')) {
                // Passes "<meta" and the blank or slash after it. A name such as "<metadata" fails
                // the test above and is read as an ordinary tag.
                at_ += 6;
                if (std::optional<QByteArray> found = meta())
                    return found;
            } else if (bytes_[at_] == '<' &&
                       (isLetterAt(at_ + 1) || (byteAt(at_ + 1) == '/' && isLetterAt(at_ + 2)))) {
                while (at_ < bytes_.size() && !isSpace(bytes_[at_]) && bytes_[at_] != '>')
                    ++at_;
                // The attributes are read only to be dropped. Without this, a quoted value such as
                // title="<meta charset=x>" would be taken for markup.
                while (attribute()) {
                }
            } else if (startsHere("<!") || startsHere("</") || startsHere("<?")) {
                const qsizetype end = bytes_.indexOf('>', at_ + 2);
                if (end < 0)
                    return std::nullopt;
                at_ = end;
            }
        }
        return std::nullopt;
    }

private:
    // The attributes of one <meta>; the charset when they declare one.
    std::optional<QByteArray> meta() {
        QList<QByteArray> seen;
        bool gotPragma = false;
        // Unset while no charset has been seen, true when it came from content and counts only
        // together with http-equiv="content-type", false when it came from the charset attribute,
        // which stands alone.
        std::optional<bool> needPragma;
        QByteArray charset;
        while (std::optional<Attribute> attr = attribute()) {
            // The first attribute of a name wins; repeats are ignored.
            if (seen.contains(attr->name))
                continue;
            seen.append(attr->name);
            if (attr->name == "http-equiv") {
                gotPragma = gotPragma || attr->value == "content-type";
            } else if (attr->name == "content" && charset.isNull()) {
                if (std::optional<QByteArray> label = charsetInContent(attr->value)) {
                    charset = declaredByLabel(*label, corrected_);
                    needPragma = true;
                }
            } else if (attr->name == "charset") {
                // Replaces a charset taken from content, whichever comes first: with
                // content="text/html; charset=latin1" charset=utf-8 the result is UTF-8. In the
                // other order, content is skipped because the charset is already set.
                charset = declaredByLabel(attr->value, corrected_);
                needPragma = false;
            }
        }
        // An unknown label leaves the charset empty, so this meta is passed over and the scan goes
        // on to later ones.
        if (!needPragma || (*needPragma && !gotPragma) || charset.isEmpty())
            return std::nullopt;
        return charset;
    }

    // One attribute at the position, names and unquoted values in lower
    // case; nothing at the tag's end or the end of the bytes.
    std::optional<Attribute> attribute() {
        while (at_ < bytes_.size() && (isSpace(bytes_[at_]) || bytes_[at_] == '/'))
            ++at_;
        if (at_ >= bytes_.size() || bytes_[at_] == '>')
            return std::nullopt;
        Attribute attr;
        for (;; ++at_) {
            if (at_ >= bytes_.size())
                return std::nullopt;
            const char byte = bytes_[at_];
            // An "=" at the very start belongs to the name, so "=a=b" is the attribute "=a" with
            // the value "b".
            if (byte == '=' && !attr.name.isEmpty()) {
                ++at_;
                return value(std::move(attr));
            }
            if (isSpace(byte)) {
                skipSpaces();
                if (at_ >= bytes_.size())
                    return std::nullopt;
                // The next attribute starts here, so the position stays on its first byte: "a b=c"
                // gives "a" with an empty value, and the next call reads "b".
                if (bytes_[at_] != '=')
                    return attr;
                ++at_;
                return value(std::move(attr));
            }
            // The byte is not consumed. The next call skips a slash or ends the tag at ">".
            if (byte == '/' || byte == '>')
                return attr;
            attr.name.append(lower(byte));
        }
    }

    std::optional<Attribute> value(Attribute attr) {
        skipSpaces();
        if (at_ >= bytes_.size())
            return std::nullopt;
        const char first = bytes_[at_];
        if (first == '"' || first == '\'') {
            for (++at_; at_ < bytes_.size(); ++at_) {
                if (bytes_[at_] == first) {
                    ++at_;
                    return attr;
                }
                // Quoted values are lowered too, which lets meta() compare http-equiv directly
                // with "content-type".
                attr.value.append(lower(bytes_[at_]));
            }
            return std::nullopt;
        }
        // As in "<meta charset=>": the value is empty, and the ">" is left for the next call to
        // end the tag.
        if (first == '>')
            return attr;
        for (; at_ < bytes_.size(); ++at_) {
            if (isSpace(bytes_[at_]) || bytes_[at_] == '>')
                return attr;
            attr.value.append(lower(bytes_[at_]));
        }
        return std::nullopt;
    }

    void skipSpaces() {
        while (at_ < bytes_.size() && isSpace(bytes_[at_]))
            ++at_;
    }
    // Gives NUL past the end, which is neither a letter nor a slash, so run() can look ahead
    // without checking the size.
    char byteAt(qsizetype index) const { return index < bytes_.size() ? bytes_[index] : '\0'; }
    bool isLetterAt(qsizetype index) const { return isLetter(byteAt(index)); }
    bool startsHere(QByteArrayView text) const { return bytes_.sliced(at_).startsWith(text); }
    bool startsHereIgnoringCase(QByteArrayView text) const {
        return at_ + text.size() <= bytes_.size() &&
               bytes_.sliced(at_, text.size()).compare(text, Qt::CaseInsensitive) == 0;
    }

    // A view, not a copy: the page's bytes must outlive the scan.
    QByteArrayView bytes_;
    bool corrected_;
    qsizetype at_ = 0;
};

// The encoding an XML declaration at the very start names.
QByteArray xmlDeclarationEncoding(QByteArrayView bytes, bool corrected) {
    // Compared with case and only at the first byte; even a blank before the declaration rules it
    // out.
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf('>');
    if (end < 0)
        return {};
    qsizetype at = bytes.first(end).indexOf(QByteArrayView("encoding"));
    if (at < 0)
        return {};
    at += 8;
    // Skips every byte up to 0x20, control characters included, which is wider than isSpace().
    auto skipControls = [&] {
        while (at < end && static_cast<unsigned char>(bytes[at]) <= 0x20)
            ++at;
    };
    skipControls();
    if (at >= end || bytes[at] != '=')
        return {};
    ++at;
    skipControls();
    if (at >= end || (bytes[at] != '"' && bytes[at] != '\''))
        return {};
    const qsizetype close = bytes.indexOf(bytes[at], at + 1);
    if (close < 0)
        return {};
    const QByteArrayView label = bytes.sliced(at + 1, close - at - 1);
    // A label with a blank or control character inside the quotes is refused here, since
    // encodingForLabel() would trim blanks at its ends and accept it.
    for (char byte : label)
        if (static_cast<unsigned char>(byte) <= 0x20)
            return {};
    return declaredByLabel(label, corrected);
}

QByteArray declared(QByteArrayView bytes, bool corrected) {
    // A declaration that starts after the first 1024 bytes is not seen. The prescan passes over
    // "<?xml" like other "<?" markup, so a meta with a known charset takes precedence over the XML
    // declaration.
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 1024));
    if (std::optional<QByteArray> found = Prescan(head, corrected).run())
        return *found;
    return xmlDeclarationEncoding(head, corrected);
}

} // namespace

QByteArray encodingForLabel(QByteArrayView label) {
    // An unknown label gives an empty array, which callers here treat as no encoding.
    return labelIndex().value(label.trimmed().toByteArray().toLower());
}

QByteArray declaredEncoding(QByteArrayView bytes) {
    // For a page with <meta charset=utf-16> this gives UTF-8, while declaredCharset() gives
    // UTF-16LE.
    return declared(bytes, true);
}

QByteArray declaredCharset(QByteArrayView bytes) {
    return declared(bytes, false);
}
