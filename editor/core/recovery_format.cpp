/*
 * Turns a snapshot into JSON bytes and back. snapshotBytes() writes encoding and line ends by
 * name, and parseSnapshot() looks the same names up in the same tables, so a changed name makes
 * snapshots already on disk unreadable or read differently. Reading is strict: one missing or
 * unknown required value rejects the whole snapshot.
 */
#include "recovery_format.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const char kFormat[] = "tagwright-sicherung";

// The names of the first snapshots, which knew three encodings.
struct EncodingName {
    TextEncoding encoding;
    const char* name;
};

const EncodingName kEncodingNames[] = {
    {TextEncoding::Cp1252, "cp1252"},
    {TextEncoding::Utf8, "utf-8"},
    {TextEncoding::Utf8WithMark, "utf-8-bom"},
};

const char kMarkSuffix[] = "-bom";

// Any other encoding by its own name, "-bom" after it for a file with a mark.
QString nameOf(const TextEncoding& encoding) {
    for (const EncodingName& entry : kEncodingNames)
        if (entry.encoding == encoding)
            return entry.name;
    return QString::fromLatin1(encoding.name) + (encoding.byteOrderMark ? kMarkSuffix : "");
}

std::optional<TextEncoding> encodingNamed(const QString& name) {
    // The table comes first because "utf-8-bom" also ends in the suffix and would otherwise be
    // taken apart below.
    for (const EncodingName& entry : kEncodingNames)
        if (name == entry.name)
            return entry.encoding;
    const bool marked = name.endsWith(kMarkSuffix);
    // The 4 is the length of kMarkSuffix; the two must change together.
    const QByteArray bare = (marked ? name.chopped(4) : name).toLatin1();
    if (!isSupportedEncoding(bare))
        return std::nullopt;
    return TextEncoding{bare, marked};
}

struct LineEndsName {
    LineEnds lineEnds;
    const char* name;
};

const LineEndsName kLineEndsNames[] = {
    {LineEnds::CrLf, "crlf"},
    {LineEnds::Lf, "lf"},
    {LineEnds::Cr, "cr"},
};

QString nameOf(LineEnds lineEnds) {
    for (const LineEndsName& entry : kLineEndsNames)
        if (entry.lineEnds == lineEnds)
            return entry.name;
    return kLineEndsNames[0].name;
}

// Missing in older snapshots: CR LF.
std::optional<LineEnds> lineEndsNamed(const QJsonValue& value) {
    // A key that is absent differs from one with a wrong value: null or a number gives an empty
    // string below, matches no name and rejects the snapshot.
    if (value.isUndefined())
        return LineEnds::CrLf;
    for (const LineEndsName& entry : kLineEndsNames)
        if (value.toString() == entry.name)
            return entry.lineEnds;
    return std::nullopt;
}

} // namespace

QByteArray snapshotBytes(const Snapshot& snapshot) {
    QJsonObject object;
    object["format"] = kFormat;
    object["datei"] = snapshot.fileName;
    object["kodierung"] = nameOf(snapshot.encoding);
    // Left out for CR LF, which lineEndsNamed() puts back when the key is absent.
    if (snapshot.lineEnds != LineEnds::CrLf)
        object["zeilenenden"] = nameOf(snapshot.lineEnds);
    object["zeit"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    object["text"] = snapshot.text;
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<Snapshot> parseSnapshot(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    const QJsonObject object = json.object();
    const std::optional<TextEncoding> encoding = encodingNamed(object["kodierung"].toString());
    // An empty file name passes, since it is still a string and stands for an unnamed document.
    // The time must be there as a string, but it is neither parsed nor handed on.
    if (object["format"].toString() != kFormat || !object["datei"].isString() ||
        !object["text"].isString() || !object["zeit"].isString() || !encoding)
        return std::nullopt;
    const std::optional<LineEnds> lineEnds = lineEndsNamed(object["zeilenenden"]);
    if (!lineEnds)
        return std::nullopt;
    return Snapshot{object["datei"].toString(), *encoding, object["text"].toString(), *lineEnds};
}
