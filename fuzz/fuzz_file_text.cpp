// The encoding of a file found and its bytes decoded, on any bytes: a file
// read in an encoding gives its very bytes back when written unedited in
// it, and the first byte picks an encoding to read the bytes in as well.

#include "file_text.h"

#include <QList>
#include <cstdlib>

namespace {

const QList<TextEncoding>& encodings() {
    static const QList<TextEncoding> all = [] {
        QList<TextEncoding> list;
        for (const EncodingGroup& group : encodingGroups())
            list += group.encodings;
        return list;
    }();
    return all;
}

void roundTrip(const QByteArray& bytes, const DecodedText& decoded) {
    if (!decoded.notReadableAs.isEmpty())
        return;
    if (encodeFileText(decoded.text, decoded.encoding) != bytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    roundTrip(bytes, decodeFileText(bytes));
    if (encodings().isEmpty())
        return 0;
    const TextEncoding& chosen = encodings()[data[0] % encodings().size()];
    const DecodedText as = decodeFileTextAs(bytes, chosen.name);
    roundTrip(bytes, as);
    // Whatever the text, writing it in any encoding and reading that back
    // in the same encoding gives the text, with references where needed.
    const QByteArray written = encodeFileText(as.text, chosen);
    if (encodedTextLength(as.text, chosen) + markLength(chosen) != written.size())
        std::abort();
    lineEndsOf(as.text);
    return 0;
}
