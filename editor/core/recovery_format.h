#pragma once
// The file format of a crash-recovery snapshot: one JSON object with the
// document's file name, its encoding, the time of the snapshot and the text,
// and the line ends of its file when they are not CR LF.

#include "file_text.h"

#include <QByteArray>
#include <QString>
#include <optional>

// One document as a snapshot holds it.
struct Snapshot {
    QString fileName; // empty for "unbenannt"
    TextEncoding encoding = TextEncoding::Cp1252;
    QString text;
    LineEnds lineEnds = LineEnds::CrLf;
};

QByteArray snapshotBytes(const Snapshot& snapshot);
// Nothing for a damaged snapshot.
std::optional<Snapshot> parseSnapshot(const QByteArray& bytes);
