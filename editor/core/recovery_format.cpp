#include "recovery_format.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const char kFormat[] = "tagwright-sicherung";

struct EncodingName {
    TextEncoding encoding;
    const char* name;
};

const EncodingName kEncodingNames[] = {
    {TextEncoding::Cp1252, "cp1252"},
    {TextEncoding::Utf8, "utf-8"},
    {TextEncoding::Utf8WithMark, "utf-8-bom"},
};

QString nameOf(TextEncoding encoding) {
    for (const EncodingName& entry : kEncodingNames)
        if (entry.encoding == encoding)
            return entry.name;
    return kEncodingNames[0].name;
}

std::optional<TextEncoding> encodingNamed(const QString& name) {
    for (const EncodingName& entry : kEncodingNames)
        if (name == entry.name)
            return entry.encoding;
    return std::nullopt;
}

} // namespace

QByteArray snapshotBytes(const Snapshot& snapshot) {
    QJsonObject object;
    object["format"] = kFormat;
    object["datei"] = snapshot.fileName;
    object["kodierung"] = nameOf(snapshot.encoding);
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
    if (object["format"].toString() != kFormat || !object["datei"].isString() ||
        !object["text"].isString() || !object["zeit"].isString() || !encoding)
        return std::nullopt;
    return Snapshot{object["datei"].toString(), *encoding, object["text"].toString()};
}
